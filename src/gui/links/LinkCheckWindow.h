#pragma once

#include "engine/links/LinkCheckRun.h"

#include <QWidget>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;

namespace zendrel {

struct CatalogueChange;
class Store;

// "Check Links": which locations to check (a category or all, those not checked for some days or every
// one), "&Start" and "Sto&p", the progress (checked of total, and per outcome), the summary, and "Use
// &New Address" for the locations found moved for good. A stopped run keeps what it found: the next
// start takes up the rest first. The window stays open for further runs until it is closed, which
// stops a run in progress. The category list follows the categories added, renamed and deleted
// meanwhile; the category chosen stays chosen under its new name, and a deleted one gives way to every
// category. Enter that no control takes starts a run, as in a dialog.
class LinkCheckWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LinkCheckWindow(Store& store, QWidget* parent = nullptr);
    ~LinkCheckWindow() override;

    // The limits of the runs it starts (tests shorten the time out).
    void setLimits(const LinkChecker::Limits& limits) { m_limits = limits; }

    QComboBox* categoryChoice() const { return m_category; }
    QSpinBox* olderThanBox() const { return m_olderThan; }
    QCheckBox* everyLocationBox() const { return m_everyLocation; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* stopButton() const { return m_stop; }
    QPushButton* useNewAddressButton() const { return m_useNewAddress; }
    QPushButton* closeButton() const { return m_close; }
    QProgressBar* progressBar() const { return m_progress; }
    QLabel* outcomeCount(LinkOutcome outcome) const { return m_counts[std::size_t(outcome) - 1]; }
    QLabel* summaryText() const { return m_summary; }

signals:
    void runFinished();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillCategories();
    void followChange(const CatalogueChange& change);
    void start();
    void showProgress();
    void finishRun();
    void useNewAddresses();
    void updateMovedButton();
    void setRunning(bool running);

    Store& m_store;
    LinkChecker::Limits m_limits;
    std::unique_ptr<LinkCheckRun> m_run;
    QComboBox* m_category = nullptr;
    QString m_chosenCategory; // as it is named now; empty for every category
    QSpinBox* m_olderThan = nullptr;
    QCheckBox* m_everyLocation = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_stop = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_checked = nullptr;
    std::array<QLabel*, std::size(kLinkOutcomes)> m_counts{};
    QLabel* m_summary = nullptr;
    QPushButton* m_useNewAddress = nullptr;
    QPushButton* m_close = nullptr;
};

} // namespace zendrel
