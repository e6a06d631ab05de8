#pragma once
// Names of the tests and comment sections printed on both sheets.
namespace talo {

// Test m (1..7) as printed, and its unit.
inline constexpr const char* kTestNames[] = {"",           "握　　　力",   "背　筋　力",    "上体おこし",
                                             "体　前　屈", "閉眼片足立ち", "全身反応時間", "最大酸素摂取量"};
inline constexpr const char* kTestUnits[] = {"", "kg", "kg", "回", "cm", "秒", "ms", "ml/min/kg"};

// The comment sections in the order of the sheets: overall, then (detailed
// mode only) musculoskeletal and endurance.
struct CommentSection {
  const char* heading;
  int kind;  // ScoreKind
  const char* kindWord;
};
inline constexpr CommentSection kCommentSections[] = {
    {"２．総合体力についてのコメント", 3, "総合"},
    {"３．筋骨格系体力についてのコメント", 1, "筋骨格系"},
    {"４．持久力系体力についてのコメント", 2, "持久力系"},
};

}  // namespace talo
