// The log view shown and autoscrolling while frame lines arrive, and a search of a full log.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>

#include "app/CommunicationLog.h"
#include "bench/support/OffscreenApplication.h"
#include "ui/log/FindBar.h"
#include "ui/log/LogView.h"

namespace delver {
namespace {

QApplication& application() {
    static char name[] = "bench_log_view";
    return bench::offscreenApplication(name);
}

double threadMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A frame line as the model logs it: time, direction, endpoint, description.
LogLine frameLine(std::int64_t n) {
    return LogLine{LogSegment{LogSegment::Kind::timestamp, "12:34:56.789 "},
                   LogSegment{LogSegment::Kind::request, "→ "},
                   LogSegment{LogSegment::Kind::meta, "192.168.1.10 "},
                   LogSegment{LogSegment::Kind::text, "ReadPropertyMultiple invoke " +
                                                          std::to_string(n % 256) + " AI " +
                                                          std::to_string(n) + " present-value"}};
}

// Lines arrive in bursts of `burst` per event-loop turn, as datagrams do; each turn is one
// event-loop iteration whose length is the stall a user would feel. The view lays out and paints
// when Qt asks it to (its update requests), as in the program; the counters also give the
// longest turn in this thread's processor time, which a busy machine does not inflate, and the
// longest such turn that trimmed the log. With `shown` off the view exists but is never shown.
void BM_AutoscrollingAppends(benchmark::State& state) {
    application();
    CommunicationLog buffer;
    auto view = std::make_unique<ui::LogView>(buffer);
    view->resize(1000, 300);
    const bool shown = state.range(2) != 0;
    if (shown) {
        view->show();
    }
    QApplication::processEvents();
    const QTextDocument& document = *buffer.storage();
    const auto burst = state.range(0);
    std::int64_t n = 0;
    if (state.range(1) != 0) {
        // Just below the limit, so the turns measured trim the log.
        while (document.characterCount() < CommunicationLog::maxCharacters - 20'000) {
            for (int i = 0; i < 500; ++i) {
                buffer.append(frameLine(n++));
            }
            QApplication::processEvents();
        }
    }
    qint64 longestTurn = 0;
    double longestOwn = 0;
    double longestTrimOwn = 0;
    std::int64_t trims = 0;
    for (auto _ : state) {
        QElapsedTimer turn;
        turn.start();
        const double ownStart = threadMilliseconds();
        const int before = document.characterCount();
        for (std::int64_t i = 0; i < burst; ++i) {
            buffer.append(frameLine(n++));
        }
        QApplication::processEvents();
        longestTurn = std::max(longestTurn, turn.nsecsElapsed());
        const double own = threadMilliseconds() - ownStart;
        longestOwn = std::max(longestOwn, own);
        if (document.characterCount() < before) {
            longestTrimOwn = std::max(longestTrimOwn, own);
            ++trims;
        }
    }
    // Whatever the last turns left to a later frame, shown before the end.
    buffer.flush();
    QApplication::processEvents();
    if (shown && !view->isAtEnd()) {
        state.SkipWithError("the view does not show the end of the log");
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * burst);
    state.counters["longest_turn_ms"] = static_cast<double>(longestTurn) / 1e6;
    state.counters["longest_turn_cpu_ms"] = longestOwn;
    state.counters["longest_trim_turn_cpu_ms"] = longestTrimOwn;
    state.counters["trims"] = static_cast<double>(trims);
    state.counters["log_chars"] = static_cast<double>(buffer.length());
}
BENCHMARK(BM_AutoscrollingAppends)
    ->ArgNames({"per_turn", "full", "shown"})
    ->Args({1, 0, 1})
    ->Args({50, 0, 1})
    ->Args({500, 0, 1})
    ->Args({1, 1, 1})
    ->Args({50, 1, 1})
    ->Args({500, 1, 1})
    ->Args({500, 1, 0})
    ->Unit(benchmark::kMillisecond);

// A search for a word found only near the end of a full log (2,000,000 characters), wrapping
// from the start.
void BM_FindInFullLog(benchmark::State& state) {
    application();
    CommunicationLog buffer;
    auto view = std::make_unique<ui::LogView>(buffer);
    view->resize(1000, 300);
    view->show();
    std::int64_t n = 0;
    while (buffer.length() < CommunicationLog::maxCharacters - 200) {
        buffer.append(frameLine(n++));
    }
    buffer.append(LogLine{LogSegment{LogSegment::Kind::warning, "needle at the end"}});
    QApplication::processEvents();
    ui::FindBar& find = view->findBar();
    find.open();
    bool flip = false;
    for (auto _ : state) {
        // Alternating texts, so each iteration is a fresh search from the start.
        find.field().setText(flip ? QStringLiteral("needle at") : QStringLiteral("needle"));
        view->text().moveCursor(QTextCursor::Start);
        flip = !flip;
        if (!find.found()) {
            state.SkipWithError("not found");
            break;
        }
    }
    state.counters["log_chars"] = static_cast<double>(buffer.length());
}
BENCHMARK(BM_FindInFullLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace delver
