/*
 * Routes a job's error text to standard error, or to a sink chosen per thread. Both scoped classes
 * save the current sink when made and put it back when destroyed, so nested ones must end in
 * reverse order.
 */
#include "cli/batch_status.h"

#include <cstdio>

#include "messages/shown_text.h"

namespace tessaly {
namespace {

thread_local std::function<void(const std::string&)>* threadSink = nullptr;

}  // namespace

std::string oneLine(std::string text) {
  for (char& c : text)
    if (c == '\n') c = ' ';
  return text;
}

// File names, device names and other programs' words may hold control bytes.
void reportError(const std::string& text) {
  const std::string shown = shownText(oneLine(text));
  if (threadSink)
    (*threadSink)(shown);
  else
    std::fprintf(stderr, "zq481: %s\n", shown.c_str());
}

void reportError(const std::string& subject, const std::string& text) {
  reportError(subject + ": " + text);
}

ScopedReportSink::ScopedReportSink(std::function<void(const std::string&)> sink)
    : sink_(std::move(sink)), previous_(threadSink) {
  threadSink = &sink_;
}

ScopedReportSink::~ScopedReportSink() { threadSink = previous_; }

ScopedReportCapture::ScopedReportCapture() : previous_(threadSink) {
  // The lambda keeps this, which stays valid because the object cannot be copied. Its text has
  // already been through oneLine and shownText.
  sink_ = [this](const std::string& text) {
    last_ = text;
    if (previous_)
      (*previous_)(text);
    else
      std::fprintf(stderr, "zq481: %s\n", text.c_str());
  };
  threadSink = &sink_;
}

ScopedReportCapture::~ScopedReportCapture() { threadSink = previous_; }

}  // namespace tessaly
