#pragma once
// Blocks of cells as tab-separated text, the form spreadsheets and text
// editors exchange through the clipboard: rows end with CR LF, cells are
// separated by tabs, and a cell that holds a tab, a double quote or a line
// break is put in double quotes with its quotes doubled.
#include <string>
#include <string_view>
#include <vector>

namespace talo {

// rows[i][j]: row i, column j.
using TextBlock = std::vector<std::vector<std::string>>;

std::string EncodeTsv(const TextBlock& rows);

// Reads tab-separated text. Rows may end with CR LF, LF or CR; a line break
// at the very end ends the last row (it makes no empty row). A cell that
// starts with a double quote and ends with one right before a tab, a line
// break or the end of the text is quoted (doubled quotes inside stand for
// one, tabs and line breaks are text); any other quote is text. Rows keep
// their own lengths.
TextBlock DecodeTsv(std::string_view text);

}  // namespace talo
