// Log: plain-text lines with values appended, fanned out to sinks (console, file, test capture).
#pragma once

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

/// Receives every line written to the log. Sinks may be called from any thread, one line at a
/// time (the log serialises writes).
class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// The process log. Lines are the concatenation of the given values, written as the game
/// prints them: texts as they are, bools as "True"/"False", numbers in their shortest form.
class Log {
 public:
  template <class... Args>
  static void Info(const Args&... args) {
    Write(LogLevel::Info, Concat(args...));
  }
  template <class... Args>
  static void Warning(const Args&... args) {
    Write(LogLevel::Warning, Concat(args...));
  }
  template <class... Args>
  static void Error(const Args&... args) {
    Write(LogLevel::Error, Concat(args...));
  }

  static void Write(LogLevel level, const std::string& text);
  static void AddSink(std::shared_ptr<LogSink> sink);
  static void RemoveSink(const LogSink* sink);
  /// Console output is on by default; tests switch it off to keep their output short.
  static void SetConsole(bool on);
  /// Also append every line to a file (empty path: stop).
  static void SetFile(const std::string& path);

  template <class... Args>
  static std::string Concat(const Args&... args) {
    std::ostringstream out;
    (Append(out, args), ...);
    return out.str();
  }

 private:
  static void Append(std::ostringstream& out, bool value) { out << (value ? "True" : "False"); }
  static void Append(std::ostringstream& out, float value);
  static void Append(std::ostringstream& out, double value);
  template <class T>
  static void Append(std::ostringstream& out, const T& value) {
    out << value;
  }
};

/// Collects the log lines written while it lives; used by tests and the scenario runner.
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  /// True when some line contains `fragment`.
  bool Contains(std::string_view fragment) const;
  /// Number of lines that contain `fragment`.
  int Count(std::string_view fragment) const;
  int Count(LogLevel level) const;
  std::vector<Line> Lines() const;
  void Clear();

 private:
  class Sink;
  std::shared_ptr<Sink> sink_;
};

}  // namespace platform
