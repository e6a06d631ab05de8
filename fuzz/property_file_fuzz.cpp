// The file-property file (template), with the system tables it pulls in.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "data/PropertyFile.h"

using namespace talo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteFile("fuzz.ifp", {reinterpret_cast<const char*>(data), size});
  fuzz::SilentUi ui;
  App app;
  app.ProgramDir = fuzz::Folder();
  app.Settings.PropFilePath = fuzz::Folder() + "fuzz.ifp";
  LoadPropertyFile(app, ui);
  return 0;
}
