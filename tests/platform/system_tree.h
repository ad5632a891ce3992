#pragma once
// A folder laid out like the machine's sys/, dev/, proc/ and run/lock/, for the port survey.
#include <string>
#include <vector>

class SystemTree {
 public:
  SystemTree();   // a fresh folder under /tmp
  ~SystemTree();  // removes it
  SystemTree(const SystemTree&) = delete;
  SystemTree& operator=(const SystemTree&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& inside) const { return root_ + inside; }
  // Both make the folders on the way.
  void file(const std::string& inside, const std::string& text = "") const;
  void link(const std::string& inside, const std::string& target) const;

  struct Usb {
    std::string tty;  // "ttyUSB0": a usb-serial port below the interface; "ttyACM0": the interface
    std::string usbPort;  // "1-2"
    std::string vendorId, productId, manufacturer, product, serial;
    std::string driver;
  };
  // The kernel's folders of a USB serial adapter and its tty. The /dev node is a file, or a
  // link to node when one is given (a pty, for a port that really opens).
  void usbAdapter(const Usb& usb, const std::string& node = "") const;
  // A built-in UART: type 0 means no chip is fitted.
  void builtIn(const std::string& tty, int type) const;
  // A process with the given files open (fd 3 on); "ptmx:N" is the master side of pty N.
  void process(int pid, const std::string& program, const std::vector<std::string>& open) const;

 private:
  std::string root_;
};
