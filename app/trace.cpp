/*
 * Writes a trace as one JSON object per line into a single file shared through static state. With
 * no file open, writing does nothing, so callers need not check. TraceObject collects its members
 * as text, and its adders return the object so that calls chain.
 */
#include "app/trace.h"

#include <cmath>

#include "engine/platform/video.h"

FILE* GTrace::file_ = nullptr;
bool GTrace::wroteScreen_ = false;

// Closes an earlier trace first, then empties the file at this path. The flag is reset so that
// each trace names its renderer once.
bool GTrace::Open(const std::string& path) {
  Close();
  file_ = std::fopen(path.c_str(), "w");
  wroteScreen_ = false;
  return file_ != nullptr;
}

void GTrace::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void GTrace::Screen(const char* name) {
  if (!file_) return;
  std::string line = std::string("{\"screen\":\"") + name + "\"";
  // The first record tells which renderer draws, as the timings of a run depend on it.
  if (!wroteScreen_) line += ",\"renderer\":\"" + plat::RendererName() + "\"";
  wroteScreen_ = true;
  Line(line + "}");
}

void GTrace::Line(const std::string& json) {
  if (!file_) return;
  std::fputs(json.c_str(), file_);
  std::fputc('\n', file_);
  std::fflush(file_);  // a run that ends abruptly still leaves every finished line
}

void TraceObject::Key(const char* key) {
  if (!body_.empty()) body_ += ',';
  body_ += '"';
  body_ += key;
  body_ += "\":";
}

TraceObject& TraceObject::Int(const char* key, long long v) {
  Key(key);
  body_ += std::to_string(v);
  return *this;
}

TraceObject& TraceObject::Num(const char* key, double v) {
  Key(key);
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(v)) {
    body_ += "null";
  } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
    // Nine significant digits would turn 1234567890 into 1.23456789e+09, so whole values are
    // printed as integers.
    body_ += std::to_string(static_cast<long long>(v));
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    body_ += buf;
  }
  return *this;
}

TraceObject& TraceObject::Str(const char* key, const char* v) {
  Key(key);
  body_ += '"';
  body_ += v;
  body_ += '"';
  return *this;
}

TraceObject& TraceObject::Object(const char* key, const TraceObject& inner) {
  Key(key);
  body_ += inner.Text();
  return *this;
}
