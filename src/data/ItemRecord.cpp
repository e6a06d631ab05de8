/*
 * Reads one item definition from a FieldReader, checks it and fills an ItemDef, for both the
 * template and a data file. ItemRecordRules picks what differs between the two: whether a hidden
 * flag is present, whether texts are trimmed, whether an out-of-range width is clamped or refused,
 * and the message for too many codes. All fixed fields are checked before `d` is written. A
 * shortage among the codes can still end the read after the fixed fields are stored. The result is
 * empty on success, else a message prefixed with the item's label.
 */
#include "data/ItemRecord.h"

#include <algorithm>

#include "platform/Text.h"

namespace talo {

ItemRecordRules ItemRecordRules::Template() {
  ItemRecordRules r;
  r.trim = true;
  r.tooManyCodes = "コード数が50を越えています";
  return r;
}

ItemRecordRules ItemRecordRules::DataFile() {
  ItemRecordRules r;
  r.hasHidden = true;
  r.clampWidth = true;
  return r;
}

std::string ReadItemRecord(FieldReader& r, long long number, const ItemRecordRules& rules, ItemDef& d) {
  const std::string label = "第" + std::to_string(number) + "項目の";
  // The first field, the item's number, is only checked for presence and then dropped.
  if (!r.Next()) return label + "定義が足りません";  // the item's number
  auto name = r.Next(), comment = r.Next();
  auto typeNo = r.NextInteger();
  auto missing = r.Next(), notAppl = r.Next();
  auto width = r.NextInteger();
  // Without a hidden field the text "False" is used, so the check below passes and Hidden ends
  // false.
  std::optional<std::string> hidden = rules.hasHidden ? r.Next() : std::optional<std::string>("False");
  auto nCode = r.NextInteger();
  // Every fixed field is read before any check, and any absent one gives the same shortage
  // message.
  if (!name || !comment || !missing || !notAppl || !hidden) return label + "定義が足りません";
  if (!typeNo || *typeNo < 1 || *typeNo > 8) return label + "型が不正です";
  // With clampWidth any integer passes and is clamped below, so 40000 becomes 32767 and -5 becomes
  // 0. Without it, either value is refused.
  if (!width || (!rules.clampWidth && (*width < 0 || *width > kMaxItemWidth))) return label + "幅が不正です";
  const std::string h = AsciiLower(Trim(*hidden));
  if (h != "true" && h != "false") return label + "非表示の指定が不正です";
  if (!nCode || *nCode < 0) return label + "コード数が不正です";
  if (*nCode > rules.maxCodes) return label + rules.tooManyCodes;

  auto text = [&](const std::string& s) { return rules.trim ? Trim(s) : s; };
  d.Name = text(*name);
  d.Comment = text(*comment);
  d.Type = static_cast<int>(*typeNo);
  d.Missing = text(*missing);
  d.NotAppl = text(*notAppl);
  d.Width = static_cast<int>(std::clamp<long long>(*width, 0, kMaxItemWidth));
  d.Hidden = h == "true";
  d.NCode = static_cast<int>(*nCode);
  d.Codes.assign(static_cast<std::size_t>(d.NCode), CodeEntry{});
  for (int k = 1; k <= d.NCode; ++k) {
    // SaFree codes carry a value and a label; every other type carries only the label. A type-4
    // item with 2 codes therefore uses 4 fields.
    if (d.Type == ItemType::SaFree) {
      auto v = r.Next();
      if (!v) return label + "コードが足りません";
      d.Code(k).CodeValue = text(*v);
    }
    auto l = r.Next();
    if (!l) return label + "コードが足りません";
    d.Code(k).CodeLabel = text(*l);
  }
  // Range types keep minimum, maximum and class width in three code values,
  // which the files do not carry.
  if (IsRangeType(d.Type)) {
    // The labels of the first three codes survive the resize, later ones are dropped, and a
    // shorter table is padded with empty entries.
    d.NCode = 3;
    d.Codes.resize(3);
    for (auto& c : d.Codes) c.CodeValue.clear();
  }
  return {};
}

}  // namespace talo
