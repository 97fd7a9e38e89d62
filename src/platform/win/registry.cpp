#include "registry.h"

#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ansi_text.h"
#include "registry_hive.h"

namespace win {
namespace {

enum class HiveId { System, User };

// Where a handle points: a path inside one file. HKEY_USERS itself lies in no file; it
// holds only ".Default", which is the current user.
struct Location {
  bool usersRoot = false;
  HiveId hive = HiveId::System;
  std::vector<std::string> names;
  // A predefined root's own key exists even while nothing is stored under it (HKEY_CLASSES_ROOT
  // before the first class is registered); an opened key whose path is gone was deleted.
  bool predefined = false;
  std::size_t baseDepth = 0;
};

struct OpenKey {
  HiveId hive;
  std::vector<std::string> names;
  bool deleted = false;
};

bool IsPredefined(HKEY key) {
  return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE || key == HKEY_USERS ||
         key == HKEY_CURRENT_CONFIG;
}

bool SamePath(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!EqualsIgnoreCase(a[i], b[i])) return false;
  return true;
}

bool HasLineBreak(std::string_view name) { return name.find_first_of("\r\n") != std::string_view::npos; }

// The types whose data the ANSI calls convert to and from the registry's own text.
bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The key at `loc` (its first `count` names), or null: for a predefined root with nothing
// stored under it yet (ERROR_SUCCESS), a missing sub-key (ERROR_FILE_NOT_FOUND), or an
// opened key that is gone (ERROR_KEY_DELETED).
template <typename Node>
LONG Walk(Node& root, const Location& loc, std::size_t count, Node*& node) {
  node = &root;
  for (std::size_t i = 0; i < count; ++i) {
    node = node->FindSubKey(loc.names[i]);
    if (node) continue;
    if (i >= loc.baseDepth) return ERROR_FILE_NOT_FOUND;
    if (!loc.predefined) return ERROR_KEY_DELETED;
    return count <= loc.baseDepth ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  }
  return ERROR_SUCCESS;
}

// The key at `loc`, creating what is missing below the key that `loc` started from.
LONG CreatePath(RegistryNode& root, const Location& loc, bool& changed, RegistryNode*& node) {
  node = &root;
  for (std::size_t i = 0; i < loc.names.size(); ++i) {
    RegistryNode* next = node->FindSubKey(loc.names[i]);
    if (!next) {
      if (i < loc.baseDepth && !loc.predefined) return ERROR_KEY_DELETED;
      next = &node->AddSubKey(loc.names[i]);
      changed = true;
    }
    node = next;
  }
  return ERROR_SUCCESS;
}

LONG CopyOut(std::string_view bytes, BYTE* data, DWORD* size) {
  if (!size) return ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(bytes.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data && needed) std::memcpy(data, bytes.data(), needed);
  *size = needed;
  return ERROR_SUCCESS;
}

class Registry {
 public:
  std::mutex& Mutex() { return m_mutex; }

  RegistryHive& Hive(HiveId id) { return id == HiveId::System ? m_system : m_user; }

  LONG Resolve(HKEY key, Location& loc) const {
    loc = Location{};
    loc.predefined = IsPredefined(key);
    switch (key) {
      case HKEY_LOCAL_MACHINE:
        return ERROR_SUCCESS;
      case HKEY_CLASSES_ROOT:
        loc.names = {"Software", "Classes"};
        break;
      case HKEY_CURRENT_CONFIG:
        loc.names = {"System", "CurrentControlSet", "Hardware Profiles", "Current"};
        break;
      case HKEY_CURRENT_USER:
        loc.hive = HiveId::User;
        return ERROR_SUCCESS;
      case HKEY_USERS:
        loc.usersRoot = true;
        return ERROR_SUCCESS;
      default: {
        const auto it = m_handles.find(key);
        if (it == m_handles.end()) return ERROR_INVALID_HANDLE;
        if (it->second.deleted) return ERROR_KEY_DELETED;
        loc.hive = it->second.hive;
        loc.names = it->second.names;
        break;
      }
    }
    loc.baseDepth = loc.names.size();
    return ERROR_SUCCESS;
  }

  // Appends the names of `subKey` ("a\b\c") to `loc`.
  static LONG Descend(HKEY key, const char* subKey, bool forCreate, Location& loc) {
    std::string_view path = subKey ? subKey : "";
    if (!path.empty() && path.front() == '\\') {
      // Windows NT refuses a leading backslash, except below HKEY_CLASSES_ROOT.
      if (key != HKEY_CLASSES_ROOT) return ERROR_BAD_PATHNAME;
      while (!path.empty() && path.front() == '\\') path.remove_prefix(1);
    }
    while (!path.empty()) {
      const std::size_t slash = path.find('\\');
      const std::string_view name = path.substr(0, slash);
      if (!name.empty()) loc.names.emplace_back(name);
      path.remove_prefix(slash == std::string_view::npos ? path.size() : slash + 1);
    }
    if (loc.usersRoot && !loc.names.empty()) {
      if (!EqualsIgnoreCase(loc.names.front(), ".Default"))
        return forCreate ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
      loc.usersRoot = false;
      loc.hive = HiveId::User;
      loc.names.erase(loc.names.begin());
      loc.predefined = true;
    }
    return ERROR_SUCCESS;
  }

  HKEY NewHandle(const Location& loc) {
    const HKEY handle = m_nextHandle;
    m_nextHandle += 4;  // handles are never reused, so a stale one stays invalid
    m_handles[handle] = OpenKey{loc.hive, loc.names, false};
    return handle;
  }

  bool CloseHandle(HKEY key) { return m_handles.erase(key) != 0; }

  // A change of one file under the prefix's lock, which a batch keeps until it ends.
  LONG Change(HiveId id, const std::function<LONG(RegistryNode& root, bool& changed)>& change) {
    if (m_batchDepth == 0) {
      RegistryWriteLock lock;
      if (const LONG status = lock.Acquire(); status != ERROR_SUCCESS) return status;
      return Hive(id).Change(change);
    }
    if (const LONG status = m_batchLock.Acquire(); status != ERROR_SUCCESS) return status;
    return Hive(id).Change(change);
  }

  void BeginBatch() {
    if (m_batchDepth++ > 0) return;
    m_system.HoldWrites();
    m_user.HoldWrites();
  }

  LONG EndBatch(bool commit) {
    if (--m_batchDepth > 0) return ERROR_SUCCESS;
    LONG status = ERROR_SUCCESS;
    for (RegistryHive* hive : {&m_system, &m_user}) {
      if (!commit) {
        hive->Discard();
      } else if (const LONG flushed = hive->Flush(); flushed != ERROR_SUCCESS) {
        status = flushed;
      }
    }
    m_batchLock.Release();
    return status;
  }

  void MarkDeleted(HiveId hive, const std::vector<std::string>& names) {
    for (auto& [handle, open] : m_handles)
      if (open.hive == hive && SamePath(open.names, names)) open.deleted = true;
  }

 private:
  std::mutex m_mutex;
  RegistryHive m_system{"system.reg", "HKEY_LOCAL_MACHINE"};
  RegistryHive m_user{"user.reg", "HKEY_CURRENT_USER"};
  std::unordered_map<HKEY, OpenKey> m_handles;
  HKEY m_nextHandle = 0x100;
  int m_batchDepth = 0;
  RegistryWriteLock m_batchLock;  // held from a batch's first change to its end
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Runs one registry call under the registry's lock; memory exhaustion is a return code, as
// on Windows, rather than an exception through the caller's code.
template <typename Body>
LONG Call(Body body) {
  try {
    Registry& registry = TheRegistry();
    const std::lock_guard<std::mutex> guard(registry.Mutex());
    return body(registry);
  } catch (const std::bad_alloc&) {
    return ERROR_OUTOFMEMORY;
  }
}

// The key for reading, or null when it holds nothing (a predefined root not yet stored).
LONG ReadableKey(Registry& registry, const Location& loc, const RegistryNode*& node) {
  node = nullptr;
  if (loc.usersRoot) return ERROR_SUCCESS;
  RegistryHive& hive = registry.Hive(loc.hive);
  if (const LONG status = hive.Refresh(); status != ERROR_SUCCESS) return status;
  return Walk(hive.Root(), loc, loc.names.size(), node);
}

LONG OpenOrCreate(HKEY key, const char* subKey, HKEY* result, bool create) {
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    *result = 0;
    const std::size_t base = loc.names.size();
    if (const LONG status = Registry::Descend(key, subKey, create, loc); status != ERROR_SUCCESS) return status;
    if (loc.usersRoot) return create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;

    if (!create) {
      const RegistryNode* node = nullptr;
      if (const LONG status = ReadableKey(registry, loc, node); status != ERROR_SUCCESS) return status;
    } else {
      if (loc.names.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
      for (std::size_t i = base; i < loc.names.size(); ++i)
        if (loc.names[i].size() > kMaxKeyNameLength || HasLineBreak(loc.names[i])) return ERROR_INVALID_PARAMETER;
      const LONG status = registry.Change(loc.hive, [&](RegistryNode& root, bool& changed) {
        RegistryNode* node = nullptr;
        return CreatePath(root, loc, changed, node);
      });
      if (status != ERROR_SUCCESS) return status;
    }
    *result = registry.NewHandle(loc);
    return ERROR_SUCCESS;
  });
}

}  // namespace

LONG RegOpenKeyA(HKEY key, const char* subKey, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (!subKey || !*subKey) {
    *result = key;  // Windows hands back the very handle it was given
    return ERROR_SUCCESS;
  }
  return OpenOrCreate(key, subKey, result, false);
}

LONG RegCreateKeyA(HKEY key, const char* subKey, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if ((!subKey || !*subKey) && IsPredefined(key)) {
    *result = key;
    return ERROR_SUCCESS;
  }
  return OpenOrCreate(key, subKey, result, true);
}

LONG RegCloseKey(HKEY key) {
  if (IsPredefined(key)) return ERROR_SUCCESS;
  return Call([&](Registry& registry) { return registry.CloseHandle(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE; });
}

LONG RegQueryValueA(HKEY key, const char* subKey, char* data, LONG* size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    if (const LONG status = Registry::Descend(key, subKey, false, loc); status != ERROR_SUCCESS) return status;
    const RegistryNode* node = nullptr;
    if (const LONG status = ReadableKey(registry, loc, node); status != ERROR_SUCCESS) return status;
    // A key without a default value reads as an empty string; a string stored without its
    // NUL comes back terminated.
    const RegistryValue* value = node ? node->FindValue("") : nullptr;
    std::string text = value ? value->data : std::string();
    if (text.empty() || text.back() != '\0') text += '\0';
    DWORD count = size ? static_cast<DWORD>(*size) : 0;
    const LONG status = CopyOut(text, reinterpret_cast<BYTE*>(data), size ? &count : nullptr);
    if (size) *size = static_cast<LONG>(count);
    return status;
  });
}

LONG RegQueryValueExA(HKEY key, const char* valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  if (reserved || (data && !size)) return ERROR_INVALID_PARAMETER;
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    const RegistryNode* node = nullptr;
    if (const LONG status = ReadableKey(registry, loc, node); status != ERROR_SUCCESS) return status;
    const RegistryValue* value = node ? node->FindValue(valueName ? valueName : "") : nullptr;
    if (!value) {
      // The type is left as it was: NT leaves no defined value there, and callers that set it to
      // 0 beforehand tell a missing value by it.
      if (size && !data) *size = 0;
      return ERROR_FILE_NOT_FOUND;
    }
    if (type) *type = value->type;
    const DWORD room = size ? *size : 0;
    const LONG status = CopyOut(value->data, data, size);
    // A string stored without its NUL gets one when the caller's buffer has room for it; the
    // size answered stays that of the data.
    const std::string& stored = value->data;
    if (status == ERROR_SUCCESS && data && IsStringType(value->type) && !stored.empty() && stored.back() != '\0' &&
        room > stored.size())
      data[stored.size()] = 0;
    return status;
  });
}

LONG RegSetValueExA(HKEY key, const char* valueName, DWORD /*reserved*/, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_NOACCESS;
  const std::string_view name = valueName ? valueName : "";
  if (HasLineBreak(name)) return ERROR_INVALID_PARAMETER;  // no line of the registry file could hold it
  // A string whose count leaves out its NUL keeps the NUL when the next byte is one, as the ANSI
  // call on Windows does (reading that byte, as it does): programs written for the NT family pass
  // the length of their text without the NUL. A count of 0 stays 0.
  if (data && size > 0 && IsStringType(type) && data[size - 1] != 0 && data[size] == 0) ++size;
  const std::string_view bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    if (loc.usersRoot) return ERROR_ACCESS_DENIED;
    return registry.Change(loc.hive, [&](RegistryNode& root, bool& changed) {
      RegistryNode* node = nullptr;
      if (const LONG status = CreatePath(root, loc, changed, node); status != ERROR_SUCCESS) return status;
      changed = node->SetValue(name, type, bytes) || changed;
      return ERROR_SUCCESS;
    });
  });
}

LONG RegDeleteValueA(HKEY key, const char* valueName) {
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    if (loc.usersRoot) return ERROR_FILE_NOT_FOUND;
    return registry.Change(loc.hive, [&](RegistryNode& root, bool& changed) {
      RegistryNode* node = nullptr;
      if (const LONG status = Walk(root, loc, loc.names.size(), node); status != ERROR_SUCCESS) return status;
      changed = node && node->RemoveValue(valueName ? valueName : "");
      return changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
  });
}

LONG RegDeleteKeyA(HKEY key, const char* subKey) {
  if (!subKey) return ERROR_INVALID_PARAMETER;
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    if (const LONG status = Registry::Descend(key, subKey, false, loc); status != ERROR_SUCCESS) return status;
    // The roots themselves cannot go.
    if (loc.usersRoot || loc.names.empty() || (loc.predefined && loc.names.size() <= loc.baseDepth))
      return ERROR_ACCESS_DENIED;
    const LONG status = registry.Change(loc.hive, [&](RegistryNode& root, bool& changed) {
      RegistryNode* parent = nullptr;
      if (const LONG found = Walk(root, loc, loc.names.size() - 1, parent); found != ERROR_SUCCESS) return found;
      const RegistryNode* target = parent ? parent->FindSubKey(loc.names.back()) : nullptr;
      if (!target) return loc.names.size() <= loc.baseDepth ? ERROR_KEY_DELETED : ERROR_FILE_NOT_FOUND;
      if (!target->SubKeys().empty()) return ERROR_ACCESS_DENIED;  // as on Windows NT
      changed = parent->RemoveSubKey(loc.names.back());
      return ERROR_SUCCESS;
    });
    if (status == ERROR_SUCCESS) registry.MarkDeleted(loc.hive, loc.names);
    return status;
  });
}

LONG RegEnumKeyA(HKEY key, DWORD index, char* name, DWORD size) {
  if (!name) return ERROR_INVALID_PARAMETER;
  return Call([&](Registry& registry) {
    Location loc;
    if (const LONG status = registry.Resolve(key, loc); status != ERROR_SUCCESS) return status;
    const RegistryNode* node = nullptr;
    if (const LONG status = ReadableKey(registry, loc, node); status != ERROR_SUCCESS) return status;
    std::string_view found;
    if (loc.usersRoot && index == 0) found = ".Default";
    if (node && index < node->SubKeys().size()) found = node->SubKeys()[index]->Name();
    if (found.empty()) return ERROR_NO_MORE_ITEMS;
    if (found.size() + 1 > size) return ERROR_MORE_DATA;
    std::memcpy(name, found.data(), found.size());
    name[found.size()] = '\0';
    return ERROR_SUCCESS;
  });
}

RegistryBatch::RegistryBatch() {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.Mutex());
  registry.BeginBatch();
}

RegistryBatch::~RegistryBatch() {
  if (!m_open) return;
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.Mutex());
  registry.EndBatch(false);
}

LONG RegistryBatch::Commit() {
  if (!m_open) return ERROR_SUCCESS;
  m_open = false;
  return Call([](Registry& registry) { return registry.EndBatch(true); });
}

std::string RegistryLoadError() {
  Registry& registry = TheRegistry();
  const std::lock_guard<std::mutex> guard(registry.Mutex());
  std::string errors;
  for (const HiveId id : {HiveId::System, HiveId::User}) {
    RegistryHive& hive = registry.Hive(id);
    if (hive.Refresh() == ERROR_SUCCESS) continue;
    if (!errors.empty()) errors += '\n';
    errors += hive.LoadError();
  }
  return errors;
}

}  // namespace win
