// Communication-log ingest: frames described, counted and appended as the model logs them, in
// event-loop turns, with the log kept past its trim limit so that trimming is part of the
// measure.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextDocument>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "app/CommunicationLog.h"
#include "app/FrameLogLine.h"
#include "engine/DelverEngine.h"
#include "protocol/FrameDescription.h"

namespace {

using namespace delver;

// The buffer needs a GUI application object for its fonts; offscreen, nothing is shown.
void ensureApplication() {
    static int argc = 1;
    static char name[] = "bench_log_ingest";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = [] {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return new QGuiApplication(argc, argv);
    }();
    static_cast<void>(application);
}

Bytes bytesOf(std::initializer_list<int> values) {
    Bytes bytes;
    for (int value : values) {
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    return bytes;
}

// What a device read sends and receives: ReadPropertyMultiple of 20 objects' rows, its answer
// with names and values, a ReadProperty and its answer, an I-Am, an Error.
std::vector<DelverEngine::Frame> sampleFrames() {
    const IPEndpoint device{0xC0A80114, 47808};
    std::vector<DelverEngine::Frame> frames;
    const auto add = [&](bool outgoing, Bytes bytes) {
        frames.push_back({outgoing, device, std::move(bytes), std::chrono::system_clock::now()});
    };
    // ReadPropertyMultiple: AI 1 to 20, each object-name, present-value, status-flags, units.
    Bytes request = bytesOf({0x81, 0x0A, 0x00, 0x00, 0x01, 0x04, 0x00, 0x05, 0x07, 0x0E});
    Bytes answer = bytesOf({0x81, 0x0A, 0x00, 0x00, 0x01, 0x00, 0x30, 0x07, 0x0E});
    for (int instance = 1; instance <= 20; ++instance) {
        const Bytes object = bytesOf({0x0C, 0x00, 0x00, 0x00, instance});
        request.insert(request.end(), object.begin(), object.end());
        for (int tag : {0x1E, 0x09, 0x4D, 0x09, 0x55, 0x09, 0x6F, 0x09, 0x75, 0x1F}) {
            request.push_back(static_cast<std::uint8_t>(tag));
        }
        answer.insert(answer.end(), object.begin(), object.end());
        for (int octet :
             std::initializer_list<int>{0x1E, 0x29, 0x4D, 0x4E, 0x75, 0x08, 0x00,
                                        'I',  'n',  'p',  'u',  't',  ' ',  '0' + instance % 10,
                                        0x4F, 0x29, 0x55, 0x4E, 0x44, 0x41, 0xAC,
                                        0x00, 0x00, 0x4F, 0x29, 0x6F, 0x4E, 0x82,
                                        0x04, 0x00, 0x4F, 0x29, 0x75, 0x4E, 0x91,
                                        0x3E, 0x4F, 0x1F}) {
            answer.push_back(static_cast<std::uint8_t>(octet));
        }
    }
    for (Bytes* frame : {&request, &answer}) {
        (*frame)[2] = static_cast<std::uint8_t>(frame->size() >> 8);
        (*frame)[3] = static_cast<std::uint8_t>(frame->size() & 0xFF);
    }
    add(true, request);
    add(false, answer);
    add(true, bytesOf({0x81, 0x0A, 0x00, 0x11, 0x01, 0x04, 0x00, 0x05, 0x08, 0x0C, 0x0C, 0x00, 0x00,
                       0x00, 0x01, 0x19, 0x55}));
    add(false, bytesOf({0x81, 0x0A, 0x00, 0x17, 0x01, 0x00, 0x30, 0x08, 0x0C, 0x0C, 0x00, 0x00,
                        0x00, 0x01, 0x19, 0x55, 0x3E, 0x44, 0x41, 0xAC, 0x00, 0x00, 0x3F}));
    add(false, bytesOf({0x81, 0x0B, 0x00, 0x14, 0x01, 0x00, 0x10, 0x00, 0xC4, 0x02,
                        0x00, 0x03, 0xE8, 0x22, 0x05, 0xC4, 0x91, 0x03, 0x21, 0x0F}));
    add(false,
        bytesOf({0x81, 0x0A, 0x00, 0x0D, 0x01, 0x00, 0x50, 0x09, 0x0C, 0x91, 0x02, 0x91, 0x20}));
    return frames;
}

// The longest turn seen, and the longest that also trimmed, in milliseconds of wall time; and
// the longest in this thread's own processor time, which a busy machine's preemption does not
// inflate.
struct TurnTimes {
    double longest = 0;
    double longestTrim = 0;
    double longestOwn = 0;
    double longestTrimOwn = 0;
    std::int64_t trims = 0;
};

double threadMilliseconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// One frame as the model logs it: description, counting, the line and its bytes line.
void logFrame(CommunicationLog& buffer, DelverStatistics& statistics,
              const DelverEngine::Frame& frame, bool raw) {
    const FrameDescription description = FrameDescription::describe(frame.bytes);
    const DelverStatistics counts = frameCounts(frame.bytes, frame.outgoing);
    statistics.requests += counts.requests;
    statistics.responses += counts.responses;
    statistics.errors += counts.errors;
    const LogSegment stamp{LogSegment::Kind::timestamp, timestampText(frame.date)};
    buffer.append(frameLine(stamp, frame.outgoing, frame.endpoint, description));
    if (raw) {
        buffer.append(rawBytesLine(frame.bytes, true));
    }
}

// One event-loop turn: the frames that arrived together, then the loop's own work (the log
// takes the turn's lines into its document).
// The document is read directly: asking the buffer would write its pending lines first.
void timedTurn(CommunicationLog& buffer, const QTextDocument& document,
               DelverStatistics& statistics, const std::vector<DelverEngine::Frame>& frames,
               std::size_t& next, std::int64_t perTurn, bool raw, TurnTimes& times) {
    const int before = document.characterCount();
    const double ownStart = threadMilliseconds();
    const auto start = std::chrono::steady_clock::now();
    for (std::int64_t k = 0; k < perTurn; ++k) {
        logFrame(buffer, statistics, frames[next++ % frames.size()], raw);
    }
    QCoreApplication::processEvents();
    const double took =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    times.longest = std::max(times.longest, took);
    const double own = threadMilliseconds() - ownStart;
    times.longestOwn = std::max(times.longestOwn, own);
    if (document.characterCount() < before) {
        times.longestTrim = std::max(times.longestTrim, took);
        times.longestTrimOwn = std::max(times.longestTrimOwn, own);
        ++times.trims;
    }
}

void ingest(benchmark::State& state, bool raw) {
    ensureApplication();
    const std::vector<DelverEngine::Frame> frames = sampleFrames();
    const std::int64_t perTurn = state.range(0);
    CommunicationLog buffer;
    const QTextDocument& document = *buffer.storage();
    DelverStatistics statistics;
    TurnTimes times;
    // Filled to just below the limit first, so every run trims.
    std::size_t next = 0;
    while (document.characterCount() < CommunicationLog::maxCharacters - 20'000) {
        timedTurn(buffer, document, statistics, frames, next, 50, raw, times);
    }
    times = TurnTimes{};
    for (auto _ : state) {
        timedTurn(buffer, document, statistics, frames, next, perTurn, raw, times);
    }
    const std::int64_t framesLogged = static_cast<std::int64_t>(state.iterations()) * perTurn;
    const std::int64_t lines = framesLogged * (raw ? 2 : 1);
    state.SetItemsProcessed(lines);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(framesLogged), benchmark::Counter::kIsRate);
    state.counters["longest_turn_ms"] = times.longest;
    state.counters["longest_trim_ms"] = times.longestTrim;
    state.counters["longest_turn_cpu_ms"] = times.longestOwn;
    state.counters["longest_trim_cpu_ms"] = times.longestTrimOwn;
    state.counters["trims"] = static_cast<double>(times.trims);
    benchmark::DoNotOptimize(statistics);
}

// Lines per second (items_per_second) with trims active, the frames arriving one, 20 or 200 to
// an event-loop turn; the longest turn, and the longest turn that trimmed, in milliseconds.
void BM_LogIngestFrameLines(benchmark::State& state) {
    ingest(state, false);
}
BENCHMARK(BM_LogIngestFrameLines)
    ->ArgName("per_turn")
    ->Arg(1)
    ->Iterations(300'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogIngestFrameLines)
    ->ArgName("per_turn")
    ->Arg(20)
    ->Iterations(15'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogIngestFrameLines)
    ->ArgName("per_turn")
    ->Arg(200)
    ->Iterations(1'500)
    ->Unit(benchmark::kMicrosecond);

void BM_LogIngestFrameAndRawLines(benchmark::State& state) {
    ingest(state, true);
}
BENCHMARK(BM_LogIngestFrameAndRawLines)
    ->ArgName("per_turn")
    ->Arg(1)
    ->Iterations(200'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogIngestFrameAndRawLines)
    ->ArgName("per_turn")
    ->Arg(20)
    ->Iterations(10'000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
