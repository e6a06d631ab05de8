// The settings file talo.ini, and the template it names.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "app/Settings.h"
#include "data/PropertyFile.h"

using namespace talo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("talo.ini", {reinterpret_cast<const char*>(data), size});
  fuzz::SilentUi ui;
  App app;
  app.ProgramDir = fuzz::Folder();
  // These three run in this order, so the template that the fuzzed talo.ini names is loaded from
  // the shared folder.
  ReadSettings(app, ui);
  ReadOptionValues(app);
  LoadPropertyFile(app, ui);
  return 0;
}
