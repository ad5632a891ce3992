// A dialog with one of each control, for the screen tests. Usage:
//   control_host LOG [name=value ...]
// Fields (digits, dtmf, number, frequency, step, rfif, tonetype, tonecode, dcs, delay, check,
// radio) preset the record the dialog loads; focus=<field> picks the first focused control.
// The screen shows the commands the controls post; LOG receives them and, when the dialog
// closes, its result and the record it returns.
#include <final/final.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "controls/clamor_check_boxes.h"
#include "controls/clamor_radio_buttons.h"
#include "controls/command_target.h"
#include "controls/dcs_select_text.h"
#include "controls/format_text.h"
#include "controls/frequency_input_line.h"
#include "ui/help_request.h"
#include "controls/key_input_line.h"
#include "ui/kve_application.h"
#include "ui/kve_dialog.h"
#include "controls/num_input_line.h"
#include "ui/posted_events.h"
#include "controls/record_fields.h"
#include "controls/select_text.h"
#include "controls/select_tone_code.h"
#include "controls/updown_num.h"
#include "data/value_lists.h"

namespace fc = finalcut;
using namespace tessaly;

namespace {

#pragma pack(push, 1)
// Packed so that the bytes run without gaps: the texts take 4 + 22 + 3 + 10 = 39, so step starts
// at offset 39, where normal alignment would move it to 40. The order and sizes must match the
// list given to fields.add in HostForm, because TRecordFields refuses a size that its fields do
// not add up to.
struct HostRecord {
  char digits[4];
  char dtmf[22];
  char number[3];
  char frequency[10];
  std::uint16_t step, rfIf, toneType, toneCode, dcs;
  std::int32_t delay;
  std::uint16_t check, radio;
};
#pragma pack(pop)

// A bare backdrop for the form: no border, buttons, shadow or padding, and stretched over the
// whole terminal.
class Desktop : public fc::FDialog {
 public:
  explicit Desktop(fc::FWidget* parent) : fc::FDialog{parent} {
    unsetBorder();
    setTitlebarButtonVisibility(false);
    unsetShadow();
    setTopPadding(0);
    setLeftPadding(0);
    setBottomPadding(0);
    setRightPadding(0);
  }

 protected:
  void adjustSize() override {
    // The false keeps setGeometry from calling adjustSize itself, which would lead straight back
    // into this override.
    setGeometry(fc::FPoint{1, 1}, fc::FSize{getDesktopWidth(), getDesktopHeight()}, false);
    fc::FDialog::adjustSize();
  }
};

// The dialog under test. The controls post their commands to handleCommand, which logs them, shows
// them in the status line and passes on the two that change another control. The record goes in
// through load and comes out through fields.
class HostForm : public TKVEDialog, public TCommandTarget {
 public:
  HostForm(fc::FWidget* parent, std::FILE* log)
      : TKVEDialog{parent, "Controls", 0, 0, 80, 22}, log_(log) {
    row(labels_[0], "Digits", digits, 20, 2, 30);
    row(labels_[1], "DTMF", dtmf, 20, 3, 44);
    row(labels_[2], "Number", number, 20, 4, 26);
    row(labels_[3], "Frequency", frequency, 20, 5, 36);
    row(labels_[4], "Step", step, 56, 5, 72, 46);
    row(labels_[5], "RF IF", rfIf, 20, 6, 36);
    row(labels_[6], "Tone Type", toneType, 20, 7, 36);
    row(labels_[7], "Tone Code", toneCode, 56, 7, 72, 46);
    row(labels_[8], "DCS Polarity", dcs, 20, 8, 36);
    row(labels_[9], "Delay", delay, 20, 9, 44);
    row(labels_[10], "Sections", check, 20, 10, 40, 2, 2);
    row(labels_[11], "Range", radio, 20, 12, 40, 2, 2);
    place(caption, 1, 14, 79, 15);
    caption.setValue(7);
    place(ok, 20, 16, 30, 17);
    place(cancel, 34, 16, 46, 17);
    place(status, 2, 18, 78, 19);
    status.setText("Commands:");
    // OK closes the dialog only when the fields accept their contents; otherwise it stays open.
    // Cancel asks nothing.
    ok.addCallback("clicked", [this] {
      if (fields.valid(cmOK)) endModal(cmOK);
    });
    cancel.addCallback("clicked", [this] { endModal(cmCancel); });
    // This order is the byte order of HostRecord. A new control must go into both at the same
    // place, or values land in the wrong fields.
    fields.add({&digits, &dtmf, &number, &frequency, &step, &rfIf, &toneType, &toneCode, &dcs,
                &delay, &check, &radio});
    named_ = {
        {"digits", &digits}, {"dtmf", &dtmf},   {"number", &number},     {"frequency", &frequency},
        {"step", &step},     {"rfif", &rfIf},   {"tonetype", &toneType}, {"tonecode", &toneCode},
        {"dcs", &dcs},       {"delay", &delay}, {"check", &check},       {"radio", &radio},
        {"ok", &ok}};
  }

  // As the forms load a record: the frequency follows its step, the code list its tone type.
  void load(const HostRecord& r) {
    // Fills the controls in record order; the calls after it settle the two fields that depend on
    // another one.
    fields.setData(&r, sizeof r);
    frequency.setChannelStep(r.step);
    toneCode.setToneType(r.toneType);
    // Loaded a second time because the first load came before the tone type was set here, and the
    // code belongs to the list of that type.
    toneCode.setData(&r.toneCode);
  }

  // A name that is not in named_ falls back to the digits field.
  void focusFirst(const std::string& name) {
    auto it = named_.find(name);
    (it != named_.end() ? it->second : &digits)->setFocus();
  }

  void handleCommand(int command, int infoInt, void* infoPtr) override {
    // infoPtr is compared with the addresses of the two cluster controls to name the sender; a
    // command from elsewhere is logged with "-".
    const char* source = infoPtr == &check ? "check" : infoPtr == &radio ? "radio" : "-";
    std::fprintf(log_, "cmd %d %d %s\n", command, infoInt, source);
    // Flushed at once so that the log can be read while the dialog is still open.
    std::fflush(log_);
    shown_ += " " + std::to_string(command) + ":" + std::to_string(infoInt);
    // Keeps the last 60 characters so that the text fits the status line; the oldest entry may
    // lose its front part.
    if (shown_.size() > 60) shown_.erase(0, shown_.size() - 60);
    status.setText(fc::FString{"Commands:" + shown_});
    status.redraw();
    // 182 is the command given to step and 180 the one given to toneType; infoInt is passed on as
    // the new step or type. The others are just logged and shown.
    if (command == 182) frequency.setChannelStep(infoInt);
    if (command == 180) toneCode.setToneType(infoInt);
  }

  // Enter moves on to the next control like Tab, except on a button, which must receive the key
  // itself to be pressed.
  bool preKey(fc::FWidget* source, fc::FKeyEvent* ev) override {
    if (ev->key() == fc::FKey::Return || ev->key() == fc::FKey::Enter) {
      if (dynamic_cast<fc::FButton*>(source)) return false;
      moveFocus(source, +1);
      return true;
    }
    return false;
  }

  // Places a label and its control on one line, the label ending one column before the control.
  // The order of the calls is also the order in focusOrder.
  template <class W>
  void row(fc::FLabel& label, const char* text, W& w, int ax, int ay, int bx, int labelX = 2,
           int height = 1) {
    label.setText(text);
    place(label, labelX, ay, ax - 1, ay + 1);
    place(w, ax, ay, bx, ay + height);
    focusOrder.push_back(&w);
  }

  // The sizes of the four input lines, 4, 22, 3 and 10, equal those of their texts in HostRecord,
  // where the last byte is for the NUL: three digits in four bytes here.
  TKeyInputLine digits{this, 4, kDigitChars, std::make_unique<TPictureValidator>("###", false)};
  TKeyInputLine dtmf{this, 22, kDtmfPauseChars, std::make_unique<TPictureValidator>("*!", false)};
  TNumInputLine number{this, 3, 0, 50};
  TFrequencyInputLine frequency{this, 10};
  TSelectText step{this, channelStepList, 182};
  TSelectText rfIf{this, rfIfList, 195};
  TSelectText toneType{this, toneTypeList, 180};
  TSelectToneCode toneCode{this};
  TDCSSelectText dcs{this, dcsPolarityList};
  TUpdownNum delay{this, 100, 100, 1000, 50};
  TClamorCheckBoxes check{this, {"~C~ommon Data", "~S~ystem Data"}};
  TClamorRadioButtons radio{this, {"~A~ll", "C~h~annel"}};
  TFormatText caption{this, "\003Channel %02d"};
  Ctl<fc::FButton> ok{"&OK", this};
  Ctl<fc::FButton> cancel{"Cancel", this};
  fc::FLabel status{this};
  fc::FLabel labels_[12]{fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this},
                         fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this},
                         fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this}, fc::FLabel{this}};
  TRecordFields fields;

 private:
  // Borrowed: main opens the file and closes it after the form is gone.
  std::FILE* log_;
  std::string shown_;
  std::map<std::string, fc::FWidget*> named_;
};

// Cuts the text to size - 1 bytes and zeroes the rest, so the field ends in a NUL: "12345" in 4
// bytes becomes "123". size must be at least 1, since 0 - 1 would wrap round.
void copyText(char* to, std::size_t size, const std::string& s) {
  std::memset(to, 0, size);
  std::memcpy(to, s.data(), std::min(s.size(), size - 1));
}

HostRecord presetRecord(const std::map<std::string, std::string>& a) {
  HostRecord r{};
  auto text = [&](const char* k, const char* fallback) {
    auto it = a.find(k);
    return it != a.end() ? it->second : std::string(fallback);
  };
  // Text that is no number reads as 0, not as the fallback. The casts below keep the low 16 bits,
  // so 65537 would preset 1.
  auto num = [&](const char* k, long fallback) {
    auto it = a.find(k);
    return it != a.end() ? std::strtol(it->second.c_str(), nullptr, 10) : fallback;
  };
  copyText(r.digits, sizeof r.digits, text("digits", ""));
  copyText(r.dtmf, sizeof r.dtmf, text("dtmf", ""));
  copyText(r.number, sizeof r.number, text("number", ""));
  copyText(r.frequency, sizeof r.frequency, text("frequency", "000.00000"));
  r.step = std::uint16_t(num("step", 0));
  r.rfIf = std::uint16_t(num("rfif", 1));
  r.toneType = std::uint16_t(num("tonetype", 0));
  r.toneCode = std::uint16_t(num("tonecode", 0));
  r.dcs = std::uint16_t(num("dcs", 1));
  r.delay = std::int32_t(num("delay", 100));
  r.check = std::uint16_t(num("check", 0));
  r.radio = std::uint16_t(num("radio", 0));
  return r;
}

void logRecord(std::FILE* log, const HostRecord& r) {
  // strnlen stops at the field's end, so a text that fills its field without a NUL is still
  // printed within bounds.
  auto text = [](const char* p, std::size_t n) { return std::string(p, ::strnlen(p, n)); };
  std::fprintf(log,
               "digits=%s\ndtmf=%s\nnumber=%s\nfrequency=%s\nstep=%u\nrfif=%u\ntonetype=%u\n"
               "tonecode=%u\ndcs=%u\ndelay=%d\ncheck=%u\nradio=%u\n",
               text(r.digits, sizeof r.digits).c_str(), text(r.dtmf, sizeof r.dtmf).c_str(),
               text(r.number, sizeof r.number).c_str(),
               text(r.frequency, sizeof r.frequency).c_str(), unsigned(r.step), unsigned(r.rfIf),
               unsigned(r.toneType), unsigned(r.toneCode), unsigned(r.dcs), int(r.delay),
               unsigned(r.check), unsigned(r.radio));
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s LOG [name=value ...]\n", argv[0]);
    return 2;
  }
  std::FILE* log = std::fopen(argv[1], "w");
  if (!log) return 2;
  std::map<std::string, std::string> args;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const auto eq = a.find('=');
    // Splits at the first '=', so a value may contain more of them. The last of several equal
    // names wins, and an argument without '=' is ignored.
    if (eq != std::string::npos) args[a.substr(0, eq)] = a.substr(eq + 1);
  }
  const HostRecord preset = presetRecord(args);
  const std::string focus = args.count("focus") ? args["focus"] : "digits";

  // The library sees just the program name, so it does not take LOG or the presets for options of
  // its own.
  int fcArgc = 1;
  char* fcArgv[] = {argv[0], nullptr};
  TKVEApplication app{fcArgc, fcArgv};
  fc::FKeyboard::setReadBlockingTime(5000);
  fc::FKeyboard::setKeypressTimeout(30000);
  Desktop desktop{&app};
  fc::FWidget::setMainWidget(&desktop);
  desktop.show();
  // Queued before app.exec so that the modal form runs inside the event loop. Capturing by
  // reference works because main's variables live until exec returns.
  putEvent(nullptr, [&] {
    int result = cmCancel;
    HostRecord out{};
    {
      // The inner block destroys the form before the log is closed, as handleCommand writes to
      // that file.
      HostForm form{&desktop, log};
      form.load(preset);
      form.focusFirst(focus);
      result = form.execute();
      // Read while the form still exists, and after Cancel too, so the log shows the record for
      // either result.
      form.fields.getData(&out, sizeof out);
    }
    std::fprintf(log, "result %d\n", result);
    logRecord(log, out);
    std::fclose(log);
    app.quit();
  });
  return app.exec();
}
