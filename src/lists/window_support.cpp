#include "lists/window_support.h"

#include "core/errors.h"
#include "core/state.h"
#include "platform/ui/application.h"

namespace lists {

namespace {

class AppErrorHost : public core::ErrorHost {
 public:
  explicit AppErrorHost(ui::Application& app) : app_(app) {}
  void showMessage(const std::string& text, const std::string& title) override {
    app_.MsgBox(text, ui::vbOKOnly, title);
  }
  void defaultPointer() override { app_.setMousePointer(ui::vbDefault); }

 private:
  ui::Application& app_;
};

}  // namespace

void ReportFailure(ui::Application& app) {
  AppErrorHost host(app);
  bool ok = true;
  core::ShowError(host, ok);
  host.defaultPointer();
}

void PlaceBelowMainMenu(ui::Form& form, const core::State& state) {
  const ui::ScreenSize screen = form.app().host().screenSize();
  form.move((screen.width - form.width()) / 2, (screen.height - form.height()) / 2, form.width(),
            form.height());
  for (ui::Form* f : form.app().forms()) {
    if (!f->isMdiFrame()) continue;
    form.setTop(f->top() + f->height() - static_cast<int>(state.ChildFormHeight));
    break;
  }
}

ui::Control* FindControl(ui::Application& app, const std::string& form, const std::string& control,
                         int index) {
  ui::Form* f = app.find(form);
  return f ? f->control(control, index) : nullptr;
}

}  // namespace lists
