// The in-process server: the Colorizer class behind IColorizer, and the four exported entry
// points. Everything else in this library is hidden.

#include <exception>
#include <new>
#include <string>

#include "colorizer/colorizer.h"
#include "colorizer/colorizer_interface.h"
#include "com/object.h"
#include "com/server.h"
#include "win/vb_error.h"

namespace {

// Raised errors pass through the interface as the same win::VbError: callers and this library
// are built together, so the exception crosses the call as any other C++ call.
class ColorizerObject final : public com::Object<IColorizer, IColorizerOutput, IColorizerHistory> {
 public:
  std::string SourceFile() override { return m_colorizer.SourceFile(); }
  void SourceFile(std::string_view path) override { m_colorizer.SourceFile(path); }
  std::string DestinationFile() override { return m_colorizer.DestinationFile(); }
  void DestinationFile(std::string_view path) override { m_colorizer.DestinationFile(path); }
  void Colorize() override { m_colorizer.Colorize(); }
  void Hue(double degrees) override { m_colorizer.Hue(degrees); }
  void Saturation(double factor) override { m_colorizer.Saturation(factor); }
  void AuxiliaryValue1(double value) override { m_colorizer.AuxiliaryValue1(value); }
  void Brightness(double factor) override { m_colorizer.Brightness(factor); }
  void AuxiliaryValue2(double value) override { m_colorizer.AuxiliaryValue2(value); }
  void JpegQuality(std::int16_t quality) override { m_colorizer.JpegQuality(quality); }
  void OutputSink(IColorizerOutputSink* sink) override {
    if (!sink) return m_colorizer.OutputWatch({});
    m_colorizer.OutputWatch(
        [kept = com::ComPtr<IColorizerOutputSink>(sink)](std::span<const std::uint8_t> bytes) { kept->Write(bytes); });
  }
  void KeepPixels(bool keep) override { m_colorizer.KeepPixels(keep); }

 private:
  colorizer::Colorizer m_colorizer;
};

const com::ClassInfo kClasses[] = {
    {CLSID_Colorizer, kColorizerProgId, "Tinctoria Colorizer", &com::CreateInstanceOf<ColorizerObject>}};

}  // namespace

extern "C" com::HRESULT DllGetClassObject(const com::CLSID& clsid, const com::IID& iid, void** object) {
  return com::GetClassObject(kClasses, clsid, iid, object);
}
extern "C" com::HRESULT DllCanUnloadNow() { return com::CanUnloadModule(); }
extern "C" com::HRESULT DllRegisterServer() { return com::RegisterServer(kClasses); }
extern "C" com::HRESULT DllUnregisterServer() { return com::UnregisterServer(kClasses); }
