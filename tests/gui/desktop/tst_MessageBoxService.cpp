/*
 * Shows a real message box for each level and checks its icon, buttons, texts and the answer that
 * pressing the default button gives. MessageBoxService::show() does not return until the box is
 * answered, so a timer set beforehand looks at the box and clicks it from inside the box's own
 * event loop. What it saw is kept in local variables and compared after show() has returned.
 */
#include "gui/desktop/MessageBoxService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace zendrel;

class tst_MessageBoxService : public QObject
{
    Q_OBJECT

private slots:
    void iconAndButtonsByLevel_data();
    void iconAndButtonsByLevel();
};

void tst_MessageBoxService::iconAndButtonsByLevel_data()
{
    QTest::addColumn<MessageLevel>("level");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<MessageAnswer>("answer"); // pressing the default button
    QTest::newRow("question") << MessageLevel::Question << int(QMessageBox::Question)
                              << int(QMessageBox::Yes | QMessageBox::No) << MessageAnswer::Yes;
    // Icon and buttons are the same as for the plain question; only the default button, and with
    // it the answer, tells the two apart.
    QTest::newRow("question, No the default") << MessageLevel::QuestionDefaultNo << int(QMessageBox::Question)
                                              << int(QMessageBox::Yes | QMessageBox::No) << MessageAnswer::No;
    QTest::newRow("notice") << MessageLevel::Notice << int(QMessageBox::Warning) << int(QMessageBox::Ok)
                            << MessageAnswer::Ok;
    QTest::newRow("plain notice") << MessageLevel::PlainNotice << int(QMessageBox::NoIcon)
                                  << int(QMessageBox::Ok) << MessageAnswer::Ok;
    QTest::newRow("ends the program")
        << MessageLevel::EndProgram << int(QMessageBox::Warning) << int(QMessageBox::Ok) << MessageAnswer::Ok;
}

void tst_MessageBoxService::iconAndButtonsByLevel()
{
    QFETCH(MessageLevel, level);
    QFETCH(int, icon);
    QFETCH(int, buttons);
    QFETCH(MessageAnswer, answer);
    MessageBoxService messages;
    // No icon or button set has the value -1, so a callback that stops early makes the comparisons
    // below fail.
    int seenIcon = -1;
    int seenButtons = -1;
    QString seenText;
    // Must be set before show() is called, since nothing after that call runs while the box is
    // open.
    QTimer::singleShot(0, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        seenIcon = int(box->icon());
        seenButtons = int(box->standardButtons());
        seenText = box->windowTitle() + QStringLiteral(": ") + box->text();
        // Without a default button there is nothing to click and the box would stay open.
        QVERIFY(box->defaultButton());
        box->defaultButton()->click();
    });
    QCOMPARE(
        messages.show(level, QStringLiteral("Error"), QStringLiteral("No program associated with Rating.")),
        answer);
    QCOMPARE(seenIcon, icon);
    QCOMPARE(seenButtons, buttons);
    QCOMPARE(seenText, QStringLiteral("Error: No program associated with Rating."));
}

QTEST_MAIN(tst_MessageBoxService)
#include "tst_MessageBoxService.moc"
