#include "registry_tree.h"

#include <algorithm>
#include <utility>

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
  const auto it = m_valueIndex.find(FoldRegistryName(name));
  return it == m_valueIndex.end() ? nullptr : &m_values[it->second];
}

bool RegistryNode::SetValue(std::string_view name, DWORD type, std::string_view data) {
  const auto [it, added] = m_valueIndex.try_emplace(FoldRegistryName(name), m_values.size());
  if (added) {
    m_values.push_back({std::string(name), type, std::string(data)});
    return true;
  }
  RegistryValue& value = m_values[it->second];
  if (value.type == type && value.data == data) return false;
  value.type = type;
  value.data.assign(data);
  return true;
}

bool RegistryNode::RemoveValue(std::string_view name) {
  const auto it = m_valueIndex.find(FoldRegistryName(name));
  if (it == m_valueIndex.end()) return false;
  const std::size_t position = it->second;
  m_valueIndex.erase(it);
  m_values.erase(m_values.begin() + static_cast<std::ptrdiff_t>(position));
  for (auto& [folded, index] : m_valueIndex)
    if (index > position) --index;
  return true;
}

}  // namespace win
