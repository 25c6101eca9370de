#pragma once

#include <QValidator>

namespace zendrel {

// Keeps the tags typed into a field within what the locations file can store: the field shows them
// with a blank after each comma, which the stored form leaves out, so a length limit on the text
// itself would cut a full set of tags when it is shown, or let more be typed than is stored.
class TagsValidator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override;
};

} // namespace zendrel
