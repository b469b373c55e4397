/*
 * Stores the author's lines as one settings list and reads them back in the same order: name,
 * group, variant.
 */
#include "window/ReportAuthor.hpp"

#include <string>
#include <vector>

#include "ui/Settings.hpp"

namespace {

const std::string AuthorKey = "report/author";

}  // namespace

std::optional<TReportAuthor> KeptReportAuthorLines() {
    const std::vector<std::string> lines = ReadSettingList(AuthorKey);
    // Three empty lines still count as an answer; a list of another length counts as none.
    if (lines.size() != 3) return std::nullopt;
    return TReportAuthor{lines[0], lines[1], lines[2]};
}

TReportAuthor KeptReportAuthor() {
    return KeptReportAuthorLines().value_or(TReportAuthor{});
}

void KeepReportAuthor(const TReportAuthor& author) {
    WriteSettingList(AuthorKey, {author.Name, author.Group, author.Variant});
}
