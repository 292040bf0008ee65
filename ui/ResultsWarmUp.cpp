#include "ui/ResultsWarmUp.h"

#include "engine/DesignCalculation.h"
#include "engine/DesignRecord.h"
#include "text/InputReading.h"
#include "ui/uMirdex_Main.h"
#include "ui/uMirdex_Results.h"

#include <QBackingStore>
#include <QEvent>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <memory>

namespace {

// Waits for the main window's first paint, then queues the warm-up behind it, so that the user
// sees the window as soon as the program can show it.
class TAfterFirstPaint final : public QObject {
public:
    TAfterFirstPaint(TfMirdex& main, TfResults& results) : QObject(&main), main_(main), results_(&results)
    {
        main.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &main_ && event->type() == QEvent::Paint) {
            main_.removeEventFilter(this);
            // Queued: it runs after the whole painting, the controls and the flush included.
            QTimer::singleShot(0, this, [this] {
                if (results_ && !results_->isVisible())
                    WarmUpResultsWindow(*results_, LikelyDesign());
                deleteLater();
            });
        }
        return false;
    }

private:
    // The design of the texts that stand in the main window now, most likely the first one the
    // user asks for; an empty one when they are refused or the calculation stops.
    const TDesignResult& LikelyDesign()
    {
        likely_ = std::make_unique<TDesignResult>();
        try {
            TDesignInput input{};
            if (CheckInputs(main_.InputTexts(), input).Accepted)
                CalculateDesign(input, *likely_);
        } catch (const std::exception&) {
            *likely_ = TDesignResult{};
        }
        return *likely_;
    }

    TfMirdex& main_;
    QPointer<TfResults> results_;
    std::unique_ptr<TDesignResult> likely_;
};

}  // namespace

void WarmUpResultsWindowWhenIdle(TfMirdex& main, TfResults& results)
{
    new TAfterFirstPaint(main, results);
}

void WarmUpResultsWindow(TfResults& results, const TDesignResult& likely)
{
    try {
        results.Fill(likely);
    } catch (const std::exception&) {
        // A value too large to round: the window is drawn with the lines before it.
    }
    // The native window and its backing store, made without showing anything.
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
