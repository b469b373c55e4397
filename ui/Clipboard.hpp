// The clipboard for layers that know no Qt.
#pragma once

#include <string>
#include <vector>

// Rows of cell texts, as a copy from a grid puts them: tab-separated lines and an HTML table.
void CopyCells(const std::vector<std::vector<std::string>>& rows);
