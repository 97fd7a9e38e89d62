/*
 * Reads, writes, lists and deletes keys under HKEY_CLASSES_ROOT. Reading, writing and listing open
 * the key by path through a local OpenKey, whose destructor closes it on every way out. Deletion
 * recurses over the listing. Failures come back as registry statuses, except that a listing which
 * cannot be opened is just empty.
 */
#include "com/class_registry.h"

#include "com/hresult.h"

namespace com::detail {
namespace {

// Not copyable, since two owners would close the same handle twice. Call Open or Create once per
// object: a second call would overwrite m_key without closing the first key.
class OpenKey {
 public:
  OpenKey() = default;
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (m_key) win::RegCloseKey(m_key);
  }

  win::LONG Open(std::string_view path) {
    return win::RegOpenKeyA(win::HKEY_CLASSES_ROOT, std::string(path).c_str(), &m_key);
  }
  win::LONG Create(std::string_view path) {
    return win::RegCreateKeyA(win::HKEY_CLASSES_ROOT, std::string(path).c_str(), &m_key);
  }
  win::HKEY Get() const { return m_key; }

 private:
  win::HKEY m_key = 0;
};

}  // namespace

win::LONG ReadClassesValue(std::string_view path, std::string_view valueName, std::string& data) {
  data.clear();
  OpenKey key;
  if (const win::LONG status = key.Open(path); status != win::ERROR_SUCCESS) return status;
  const std::string name(valueName);
  win::DWORD type = 0;
  win::DWORD size = 0;
  // With no buffer this call only yields the type and the byte count, so a value that is not text
  // is refused before its data is read.
  win::LONG status = win::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, nullptr, &size);
  if (status != win::ERROR_SUCCESS) return status;
  if (type != win::REG_SZ && type != win::REG_EXPAND_SZ) return win::ERROR_BADDB;
  std::string bytes(size, '\0');
  status =
      win::RegQueryValueExA(key.Get(), name.c_str(), nullptr, &type, reinterpret_cast<win::BYTE*>(bytes.data()), &size);
  if (status != win::ERROR_SUCCESS) return status;
  bytes.resize(size);
  // The stored bytes usually include the terminating null: "abc" arrives as 4 bytes and is cut to
  // 3. Anything after the first null is dropped as well.
  if (const auto end = bytes.find('\0'); end != std::string::npos) bytes.resize(end);
  data = std::move(bytes);
  return win::ERROR_SUCCESS;
}

win::LONG WriteClassesValue(std::string_view path, std::string_view valueName, std::string_view data) {
  OpenKey key;
  if (const win::LONG status = key.Create(path); status != win::ERROR_SUCCESS) return status;
  const std::string text(data);
  return win::RegSetValueExA(key.Get(), std::string(valueName).c_str(), 0, win::REG_SZ,
                             reinterpret_cast<const win::BYTE*>(text.c_str()),
                             static_cast<win::DWORD>(text.size() + 1));
}

win::LONG DeleteClassesTree(std::string_view path) {
  // Keys go only when empty, so the leaves first.
  for (const std::string& child : ClassesSubKeys(path)) {
    // ClassesSubKeys returned copies of the names and has closed its key, so deleting a child
    // cannot disturb the enumeration.
    const win::LONG status = DeleteClassesTree(std::string(path) + "\\" + child);
    // A child that has already gone counts as deleted.
    if (status != win::ERROR_SUCCESS && status != win::ERROR_FILE_NOT_FOUND) return status;
  }
  return win::RegDeleteKeyA(win::HKEY_CLASSES_ROOT, std::string(path).c_str());
}

std::vector<std::string> ClassesSubKeys(std::string_view path) {
  std::vector<std::string> names;
  OpenKey key;
  if (key.Open(path) != win::ERROR_SUCCESS) return names;
  char name[256];
  for (win::DWORD index = 0; win::RegEnumKeyA(key.Get(), index, name, sizeof name) == win::ERROR_SUCCESS; ++index)
    names.emplace_back(name);
  return names;
}

std::string DescribeRegistryStatus(win::LONG status) {
  std::string text = DescribeHResult(HRESULT_FROM_WIN32(status));
  if (status == win::ERROR_BADDB) {
    if (const std::string why = win::RegistryLoadError(); !why.empty()) text += " (" + why + ")";
  }
  return text;
}

}  // namespace com::detail
