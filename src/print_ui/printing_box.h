#pragma once
// Shown while the printer takes the report: the screen keeps drawing, the job moves on between
// events, and Esc stops it.
#include <final/final.h>

#include "report/printer_sink.h"
#include "ui/kve_dialog.h"

namespace tessaly {

class TPrintingBox : public TKVEDialog {
 public:
  TPrintingBox(finalcut::FWidget* parent, PrinterSink& sink);
  ~TPrintingBox() override;

  finalcut::FString getClassName() const override { return "TPrintingBox"; }

 protected:
  void draw() override;
  void onKeyPress(finalcut::FKeyEvent* ev) override;
  void onTimer(finalcut::FTimerEvent* ev) override;

 private:
  PrinterSink& sink_;
  int timer_ = 0;
};

// Drives a started sink to its end: at once when the printer takes the report straight away,
// else with the box up until it has or the user stops it.
SinkState sendWithPrintingBox(finalcut::FWidget* parent, PrinterSink& sink);

}  // namespace tessaly
