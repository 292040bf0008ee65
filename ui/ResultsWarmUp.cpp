#include "ui/ResultsWarmUp.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "text/InputReading.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Results.h"

#include <QBackingStore>
#include <QEvent>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// The design of the main window's start-up texts, which the checks accept and the calculation
// completes: the one the user most likely asks for first.
std::unique_ptr<TDesignResult> StartUpDesign(const TfMirdex& main)
{
    TDesignInput input{};
    CheckInputs(main.InputTexts(), input);
    auto design = std::make_unique<TDesignResult>();
    CalculateDesign(input, *design);
    return design;
}

// Waits for the main window's first paint, then queues the warm-up behind it, so that the user
// sees the window as soon as the program can show it. Closing the results window destroys its
// native window and backing store, so it is warmed up again, with the design it has just shown,
// in the first moment the program waits after each time it is hidden.
class TWarmUp final : public QObject {
public:
    TWarmUp(TfMirdex& main, TfResults& results)
        : QObject(&results), main_(main), results_(results), startUp_(StartUpDesign(main))
    {
        main.installEventFilter(this);
        results.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &main_ && event->type() == QEvent::Paint) {
            main_.removeEventFilter(this);
            // Queued: it runs after the whole painting, the controls and the flush included.
            QTimer::singleShot(0, this, [this] {
                WarmUpHidden(*startUp_);
                startUp_.reset();
            });
        } else if (watched == &results_ && event->type() == QEvent::Hide && !event->spontaneous()) {
            QTimer::singleShot(0, this, [this] { WarmUpHidden(DesignResult); });
        }
        return false;
    }

private:
    void WarmUpHidden(const TDesignResult& likely)
    {
        if (!results_.isVisible())
            WarmUpResultsWindow(results_, likely);
    }

    TfMirdex& main_;
    TfResults& results_;
    // Worked out before the message loop, while the main window's texts can only be the start-up
    // ones; let go once the window was warmed up with it.
    std::unique_ptr<TDesignResult> startUp_;
};

}  // namespace

void WarmUpResultsWindowWhenIdle(TfMirdex& main, TfResults& results)
{
    new TWarmUp(main, results);
}

void WarmUpResultsWindow(TfResults& results, const TDesignResult& likely)
{
    try {
        results.Fill(likely);
    } catch (const std::exception&) {
        // A value too large to round: the window is drawn with the lines before it.
    }
    // The native window and its backing store, made without showing anything, and the window drawn
    // into the store once as it stands.
    results.winId();
    QBackingStore* store = results.backingStore();
    if (!store)
        return;
    const QRect area = results.rect();
    store->resize(area.size());
    store->beginPaint(area);
    results.render(store->paintDevice(), QPoint(), QRegion(area));
    store->endPaint();
}
