// How a report that is being made tells of its progress and learns that it should stop.
#pragma once

#include <functional>

// Asked with 0 before the pages are laid out, then before each page is drawn with its number and
// the count of them: false stops there.
using TReportProgress = std::function<bool(int page, int pages)>;

// What the report is called: its PDF's title and the preview's caption.
inline constexpr char ReportTitle[] = "Отчёт о решении системы";
