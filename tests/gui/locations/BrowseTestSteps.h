#pragma once

// What the locations browse's window tests share: the sample locations by a letter each, and the clicks
// and reads that drive a browse.

#include "gui/query/QueryWizardWindow.h"
#include "support/gui/BrowseFixture.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

namespace zendrel::test {

// The sample locations by a letter each: the first letter of their description, N for the one
// without a description.
inline QString letterOf(const QString& location)
{
    static const QHash<QString, QString> letters{
        {"http://alpha.example/", "A"}, {"https://Beta.example/", "B"}, {"mailto:me@example.org", "M"},
        {"ftp://files.example/", "C"},  {"http://delta.example/", "D"}, {"news:comp.lang", "N"},
        {"Mirror.example/x", "E"}};
    return letters.value(location, location);
}

// The rows held once the list has read what it reads after a reset (the page before the first row).
inline QString listed(const LocationsBrowse& browse)
{
    QTest::qWait(0);
    QString out;
    for (const QString& l : BrowseFixture::locations(browse))
        out += letterOf(l);
    return out;
}

inline QString highlightedLetter(const LocationsBrowse& browse)
{
    return letterOf(BrowseFixture::highlighted(browse));
}

inline void click(QAbstractButton* button)
{
    QVERIFY2(button->isEnabled(), qPrintable(button->text() + button->toolTip()));
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void clickHeading(const LocationsBrowse& browse, int column)
{
    QHeaderView* header = browse.list()->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Runs the query wizard from "&Query" and finishes it with `filter` typed by hand.
inline void confirmQuery(LocationsBrowse& browse, const QString& filter)
{
    click(browse.queryButton());
    QPointer<QueryWizardWindow> wizard = browse.findChild<QueryWizardWindow*>();
    QVERIFY(wizard);
    click(wizard->manualButton());
    wizard->manualEdit()->setPlainText(filter);
    click(wizard->finishButton());
    QTRY_VERIFY(!wizard);
}

inline bool navigationEnabled(const LocationsBrowse& browse)
{
    for (NavigationDirection d : {NavigationDirection::First, NavigationDirection::Previous,
                                  NavigationDirection::Next, NavigationDirection::Last}) {
        if (browse.navigationButton(d)->isEnabled() !=
            browse.navigationButton(NavigationDirection::First)->isEnabled())
            qFatal("navigation buttons disagree");
    }
    return browse.navigationButton(NavigationDirection::First)->isEnabled();
}

} // namespace zendrel::test
