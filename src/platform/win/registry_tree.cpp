#include "registry_tree.h"

#include <algorithm>
#include <utility>

#include "ansi_text.h"

namespace win {

std::string FoldRegistryName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

RegistryNode::RegistryNode(std::string name) : m_name(std::move(name)), m_folded(FoldRegistryName(m_name)) {}

std::vector<std::unique_ptr<RegistryNode>>::const_iterator RegistryNode::LowerBound(const std::string& folded) const {
  return std::lower_bound(
      m_subKeys.begin(), m_subKeys.end(), folded,
      [](const std::unique_ptr<RegistryNode>& key, const std::string& f) { return key->m_folded < f; });
}

const RegistryNode* RegistryNode::FindSubKey(std::string_view name) const {
  const std::string folded = FoldRegistryName(name);
  const auto it = LowerBound(folded);
  return it != m_subKeys.end() && (*it)->m_folded == folded ? it->get() : nullptr;
}

RegistryNode* RegistryNode::FindSubKey(std::string_view name) {
  return const_cast<RegistryNode*>(std::as_const(*this).FindSubKey(name));
}

RegistryNode& RegistryNode::AddSubKey(std::string_view name) {
  const std::string folded = FoldRegistryName(name);
  const auto it = LowerBound(folded);
  if (it != m_subKeys.end() && (*it)->m_folded == folded) return **it;
  return **m_subKeys.insert(it, std::make_unique<RegistryNode>(std::string(name)));
}

bool RegistryNode::RemoveSubKey(std::string_view name) {
  const std::string folded = FoldRegistryName(name);
  const auto it = LowerBound(folded);
  if (it == m_subKeys.end() || (*it)->m_folded != folded) return false;
  m_subKeys.erase(it);
  return true;
}

const RegistryValue* RegistryNode::FindValue(std::string_view name) const {
  for (const RegistryValue& value : m_values)
    if (EqualsIgnoreCase(value.name, name)) return &value;
  return nullptr;
}

bool RegistryNode::SetValue(std::string_view name, DWORD type, std::string_view data) {
  for (RegistryValue& value : m_values) {
    if (!EqualsIgnoreCase(value.name, name)) continue;
    if (value.type == type && value.data == data) return false;
    value.type = type;
    value.data.assign(data);
    return true;
  }
  m_values.push_back({std::string(name), type, std::string(data)});
  return true;
}

bool RegistryNode::RemoveValue(std::string_view name) {
  const auto it = std::find_if(m_values.begin(), m_values.end(),
                               [&](const RegistryValue& value) { return EqualsIgnoreCase(value.name, name); });
  if (it == m_values.end()) return false;
  m_values.erase(it);
  return true;
}

}  // namespace win
