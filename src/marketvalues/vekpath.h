#pragma once
// VekPath, "NELRO Path Details": the data service's own folder and its two download folders
// (In and Out), kept in "Vekpath.dat" in the Windows folder, three lines. Folders are stored
// as typed, in local form, each ending in "/"; a file written on Windows is read through the
// local mapping of its drive and backslashes.
#include <array>
#include <string>

#include "platform/ui/controls.h"
#include "platform/ui/form.h"

namespace services {
class System;
}

namespace marketvalues {

using ServiceFolders = std::array<std::string, 3>;  // the service's, In, Out

// "Vekpath.dat": its first three lines, trimmed, in local form; a file of fewer lines fills
// the rest with its last line; none (or an empty file) gives three blanks. Throws when the
// file cannot be read (another account's link in its place).
ServiceFolders ReadServiceFolders(const std::string& path);
// The folders as saved: trimmed, in local form, ending in "/". Written atomically.
ServiceFolders SavedServiceFolders(const ServiceFolders& typed);
void WriteServiceFolders(const std::string& path, const ServiceFolders& folders);
// The default folders of the layout: <root>/didered/download/, its in/ and out/.
ServiceFolders DefaultServiceFolders();

class VekPath : public ui::Form {
 public:
  static constexpr const char* kName = "VekPath";
  explicit VekPath(services::System& sys);

  ui::Label Label6{*this, "Label6"};
  ui::Shape Shape1{*this, "Shape1"};
  ui::Label Label1{*this, "Label1"};
  ui::Label Folder{*this, "Folder"};
  ui::Label Label3{*this, "Label3"};
  ui::TextBox Text1{*this, "Text1"};
  ui::Label Label4{*this, "Label4"};
  ui::TextBox Text2{*this, "Text2"};
  ui::Label Label5{*this, "Label5"};
  ui::TextBox Text3{*this, "Text3"};
  ui::CommandButton Command1{*this, "Command1"};
  ui::CommandButton Command2{*this, "Command2"};

 private:
  enum class Answer { Enter, Defaults, Cancel };
  bool anyBlank() const;
  Answer askForFolders();
  void save();
  void cancel();
  void box(ui::TextBox& text);
  services::System& sys_;
  bool unread_ = false;  // the list could not be read: told, and the window closes
};

}  // namespace marketvalues
