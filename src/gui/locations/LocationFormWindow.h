#pragma once

#include "engine/locations/LocationForm.h"
#include "gui/common/ModalWindow.h"
#include "store/ProcedureNames.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace zendrel {

class PagedListModel;
class ChangeNotice;
class Store;
class WindowPositionStore;

// The location form: adds, changes or deletes one location, given as LocationForm takes it. start()
// opens the form modal to its caller, or, to delete, shows no window but asks and deletes at once.
// locationFinished() answers the caller with the location saved (the file manager's current record is
// then the one saved) or deleted, or with no location; for a delete it is emitted before start()
// returns. The form frees itself when it has finished.
class LocationFormWindow : public ModalWindow
{
    Q_OBJECT

public:
    static constexpr const char* kProcedure = Procedure::UpdateZENDRL;

    LocationFormWindow(Store& store, WindowPositionStore& positions, FormAction action,
                       const LocationRecord& record, QWidget* caller);
    ~LocationFormWindow() override;

    void start();

    QTabWidget* sheet() const { return m_sheet; }
    QLineEdit* locationEntry() const { return m_location; }
    QLineEdit* descriptionEntry() const { return m_description; }
    QComboBox* categoryBox() const { return m_category; }
    QSpinBox* ratingBox() const { return m_rating; }
    QLineEdit* keywordEntry() const { return m_keyword; }
    QLineEdit* tagsEntry() const { return m_tags; }
    QPlainTextEdit* siteInfoBox() const { return m_siteInfo; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    void locationFinished(std::optional<zendrel::LocationRecord> saved);

public slots:
    // Cancel, Escape and the close box: a changed form asks question 8 first.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void answer() override;
    void release() override;

private:
    void showRecord(const LocationRecord& record);
    LocationRecord entered() const;
    QString categoryText() const;
    void onFocusChanged(QWidget* old, QWidget* now);
    void acceptLocation();
    void acceptCategory();
    void completeCategory(const QString& typed);
    void focusCategory();
    void pressOk();

    ChangeNotice& m_changes;
    LocationForm m_form;
    std::optional<LocationRecord> m_saved;
    PagedListModel* m_categories = nullptr;
    bool m_typing = false; // the category field's last key typed a character
    QString m_acceptedLocation;
    QString m_acceptedCategory;

    QTabWidget* m_sheet = nullptr;
    QLineEdit* m_location = nullptr;
    QLineEdit* m_description = nullptr;
    QComboBox* m_category = nullptr;
    QSpinBox* m_rating = nullptr;
    QLineEdit* m_keyword = nullptr;
    QLineEdit* m_tags = nullptr;
    QPlainTextEdit* m_siteInfo = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace zendrel
