#pragma once
// The keys and values of one registry file in memory.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win/registry.h"

namespace win {

// Windows' own limits; they also bound the recursion of everything that walks a tree.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;

struct RegistryValue {
  std::string name;  // "" is the default value
  DWORD type = REG_NONE;
  std::string data;  // the bytes exactly as they were stored
};

class RegistryNode {
 public:
  explicit RegistryNode(std::string name = {});

  const std::string& Name() const { return m_name; }
  // In the order they were first set, as regedit lists them.
  const std::vector<RegistryValue>& Values() const { return m_values; }
  // In the order Windows enumerates them: by name, upper-cased.
  const std::vector<std::unique_ptr<RegistryNode>>& SubKeys() const;

  const RegistryNode* FindSubKey(std::string_view name) const;
  RegistryNode* FindSubKey(std::string_view name);
  // The sub-key of that name, created (with the name's case as given) when missing.
  RegistryNode& AddSubKey(std::string_view name);
  bool RemoveSubKey(std::string_view name);

  const RegistryValue* FindValue(std::string_view name) const;
  // Returns whether anything changed.
  bool SetValue(std::string_view name, DWORD type, std::string_view data);
  bool RemoveValue(std::string_view name);

 private:
  std::string m_name;
  std::string m_folded;
  std::vector<RegistryValue> m_values;
  // Where each value lies in m_values, by folded name: a key may hold a great many values.
  std::unordered_map<std::string, std::size_t> m_valueIndex;
  // Sub-keys are found by folded name and sorted only when they are listed, so that a file
  // whose keys come in any order loads in time that grows with its size.
  std::unordered_map<std::string, RegistryNode*> m_subKeyIndex;
  mutable std::vector<std::unique_ptr<RegistryNode>> m_subKeys;
  mutable bool m_subKeysSorted = true;
};

// Key and value names compare without regard to ASCII case.
std::string FoldRegistryName(std::string_view name);

}  // namespace win
