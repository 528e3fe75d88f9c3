// Script commands about the keyboard and clipboard a person uses beside typing.
#include "platform/runtime/strings.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/input.h"
#include "scenario/engine.h"
#include "scenario/test_host.h"

namespace scenario {

void addInputCommands(Engine& engine) {
  // paste Form.Control "text": the text is put on the clipboard and pasted into the control
  // with the edit menu's Paste (the box's filters run on each character, as for typing).
  engine.addCommand("paste", [](Engine& e, const Line& l) {
    if (l.args.size() != 2) e.fail("paste Form.Control \"text\"");
    ui::Control& c = e.control(l.args[0]);
    if (!c.form().visible() || !c.visible() || !c.enabled())
      e.fail(l.args[0] + " cannot be used now");
    if (c.kind() != ui::Kind::TextBox) e.fail(l.args[0] + " is not a text box");
    // The script's text is the desktop's (UTF-8): what Windows-1252 cannot hold stays as it is.
    e.host().setClipboardText(l.args[1]);
    ui::input::edit(c, ui::input::Edit::Paste);
  });
  // beeps N: so many beeps have sounded since the program started.
  engine.addCommand("beeps", [](Engine& e, const Line& l) {
    if (l.args.size() != 1) e.fail("beeps N");
    const int n = e.host().beeps();
    if (std::to_string(n) != l.args[0]) e.fail(std::to_string(n) + " beeps sounded");
  });
  // shown Form N: the form has come on the screen so many times since the program started.
  engine.addCommand("shown", [](Engine& e, const Line& l) {
    if (l.args.size() != 2) e.fail("shown Form N");
    int n = 0;
    for (const std::string& name : e.host().shown()) n += rt::equalsNoCase(name, l.args[0]) ? 1 : 0;
    if (std::to_string(n) != l.args[1])
      e.fail(l.args[0] + " came on the screen " + std::to_string(n) + " times");
  });
}

}  // namespace scenario
