// Log sinks: spdlog for the console and the file, a mutex-guarded list for captures.
#include "platform/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <charconv>

namespace platform {
namespace {

// The process-wide state behind Log's static functions. One mutex guards every field and stays
// held while a line goes to the console, the file and then the sinks, so lines reach each of them
// whole and in the same order. It is not recursive: a sink must not call back into Log from its
// Write.
struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<LogSink>> sinks;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  bool consoleOn = true;
};

// Built on first use, so logging also works while other static objects are being initialised.
LogState& State() {
  static LogState state;
  return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// Keeps the value's own type, since the shortest form depends on it: 0.1f prints as 0.1, but
// widened to double it would print as 0.10000000149011612.
template <class T>
void AppendShortest(std::ostringstream& out, T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec == std::errc()) out.write(buffer, end - buffer);
}

}  // namespace

void Log::Append(std::ostringstream& out, float value) {
  AppendShortest(out, value);
}
void Log::Append(std::ostringstream& out, double value) {
  AppendShortest(out, value);
}

void Log::Write(LogLevel level, const std::string& text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.consoleOn) {
    if (!s.console) {
      // Created with the first line that needs it. The single-threaded sink is enough because the
      // log's mutex is held here.
      s.console = std::make_shared<spdlog::logger>(
          "console", std::make_shared<spdlog::sinks::stderr_color_sink_st>());
      s.console->set_pattern("[%l] %v");
    }
    s.console->log(ToSpd(level), text);
  }
  if (s.file) s.file->log(ToSpd(level), text);
  for (auto& sink : s.sinks) sink->Write(level, text);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink* sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Matches by address; an unknown pointer changes nothing. Taking the mutex waits out a write in
  // progress, so the sink gets no more lines once this returns.
  std::erase_if(s.sinks, [&](const auto& p) { return p.get() == sink; });
}

void Log::SetConsole(bool on) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.consoleOn = on;
}

void Log::SetFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // The old file is let go first, so a failed open leaves no file logging at all.
  s.file.reset();
  if (path.empty()) return;
  try {
    s.file = std::make_shared<spdlog::logger>(
        "file", std::make_shared<spdlog::sinks::basic_file_sink_st>(path));
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    // ToSpd gives nothing below info, so each line is flushed as it is written.
    s.file->flush_on(spdlog::level::info);
  } catch (const spdlog::spdlog_ex&) {
    s.file.reset();  // an unwritable log file must not stop the game
  }
}

// Has its own mutex because the capture's queries read `lines` without holding the log's.
class LogCapture::Sink : public LogSink {
 public:
  void Write(LogLevel level, std::string_view text) override {
    std::lock_guard lock(mutex);
    lines.push_back({level, std::string(text)});
  }
  mutable std::mutex mutex;
  std::vector<Line> lines;
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
  Log::AddSink(sink_);
}
LogCapture::~LogCapture() {
  Log::RemoveSink(sink_.get());
}

bool LogCapture::Contains(std::string_view fragment) const {
  return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice adds one, and an empty fragment
// matches every line.
int LogCapture::Count(std::string_view fragment) const {
  std::lock_guard lock(sink_->mutex);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(), [&](auto& l) {
    return l.text.find(fragment) != std::string::npos;
  }));
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(sink_->mutex);
  return static_cast<int>(std::count_if(sink_->lines.begin(), sink_->lines.end(),
                                        [&](auto& l) { return l.level == level; }));
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
  std::lock_guard lock(sink_->mutex);
  // The copy is made under the lock, so the caller can walk it while other threads go on logging.
  return sink_->lines;
}

void LogCapture::Clear() {
  std::lock_guard lock(sink_->mutex);
  sink_->lines.clear();
}

}  // namespace platform
