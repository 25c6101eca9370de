#pragma once

#include <QString>
#include <QUrl>

class QWidget;

namespace zendrel {

// The help document's page of each window. A window carries its help keyword (its procedure's name,
// as the window's section in zndl.INI); F1 shows the page of the keyword that the widget with the
// focus, or the window around it, carries, and the contents where none does.
namespace HelpPages {

// Help keywords of the windows that keep no place of their own.
inline constexpr char QueryWizard[] = "QueryWizard";
inline constexpr char SavedQueries[] = "SavedQueries";
inline constexpr char QueryDescription[] = "QueryDescription";
inline constexpr char Help[] = "Help";

void setKeyword(QWidget& window, const QString& keyword);
// The keyword of `widget` or of the nearest window around it; empty when none carries one.
QString keywordOf(const QWidget* widget);
// The page of `keyword`: the contents for a keyword the document has no page for.
QUrl pageOf(const QString& keyword);
// Whether the document has a page of its own for `keyword`.
bool hasPage(const QString& keyword);
QUrl contents();

} // namespace HelpPages

} // namespace zendrel
