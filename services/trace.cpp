/*
 * Writes trace records to one shared file and builds the JSON text for them. A TraceObject
 * collects its members in a string, and Text wraps them in braces for GTrace::Line. Write failures
 * gather in one flag, which Close reports and resets.
 */
#include "services/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/platform/video.h"

FILE* GTrace::file_ = nullptr;
bool GTrace::wroteScreen_ = false;
std::string GTrace::path_;
bool GTrace::failed_ = false;

bool GTrace::Open(const std::string& path) {
  Close();
  path_ = path;
  failed_ = false;
  wroteScreen_ = false;
  file_ = std::fopen(path.c_str(), "w");
  if (file_ == nullptr) Failed(errno);
  return file_ != nullptr;
}

bool GTrace::Close() {
  // Closing can fail too, as it writes out what is still buffered. After a failed Open there is no
  // file, yet the flag is set, so Close still returns false.
  if (file_ && std::fclose(file_) != 0) Failed(errno);
  file_ = nullptr;
  const bool ok = !failed_;
  failed_ = false;
  return ok;
}

void GTrace::Failed(int error) {
  if (!failed_)
    std::fprintf(stderr, "qex: cannot write the trace file %s: %s\n", path_.c_str(),
                 std::strerror(error != 0 ? error : EIO));
  failed_ = true;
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
  // Clears an older error so it can't be reported as the cause; if errno stays 0, Failed names EIO
  // instead.
  errno = 0;
  // A run that ends abruptly still leaves every finished line: each is flushed at once.
  const bool ok = std::fputs(json.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF &&
                  std::fflush(file_) == 0;
  if (!ok) Failed(errno);
}

// The body is empty only before the first key, so that key alone gets no comma. Keys are copied
// without escaping.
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
  Number(v);
  return *this;
}

// JSON has no NaN or infinity, so these become null. Whole values below 1e15 fit a long long and
// print without a fraction, 3.0 as 3; others get nine significant digits, enough to restore a
// float exactly.
void TraceObject::Number(double v) {
  if (!std::isfinite(v)) {
    body_ += "null";
  } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
    body_ += std::to_string(static_cast<long long>(v));
  } else {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    body_ += buf;
  }
}

TraceObject& TraceObject::Nums(const char* key, std::initializer_list<double> values) {
  return Nums(key, std::vector<double>(values));
}

TraceObject& TraceObject::Nums(const char* key, const std::vector<double>& values) {
  Key(key);
  body_ += '[';
  // Empty before the first value, so an empty list comes out as [].
  const char* comma = "";
  for (double v : values) {
    body_ += comma;
    Number(v);
    comma = ",";
  }
  body_ += ']';
  return *this;
}

TraceObject& TraceObject::Objects(const char* key, const std::vector<TraceObject>& items) {
  Key(key);
  body_ += '[';
  const char* comma = "";
  for (const TraceObject& item : items) {
    body_ += comma;
    body_ += item.Text();
    comma = ",";
  }
  body_ += ']';
  return *this;
}

TraceObject& TraceObject::Str(const char* key, const char* v) {
  Key(key);
  body_ += '"';
  body_ += v;
  body_ += '"';
  return *this;
}

// Copies the inner object's text as it is now; later additions to it don't show here.
TraceObject& TraceObject::Object(const char* key, const TraceObject& inner) {
  Key(key);
  body_ += inner.Text();
  return *this;
}
