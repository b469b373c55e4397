// Who hands the reports in: asked once, then kept in the settings for every report after, the
// window's and jacobi-solve's alike.
#pragma once

#include <optional>

#include "window/SolveReport.hpp"

// The lines kept, or nothing where they have never been asked for.
std::optional<TReportAuthor> KeptReportAuthorLines();
// The lines kept, empty where never asked for.
TReportAuthor KeptReportAuthor();
void KeepReportAuthor(const TReportAuthor& author);
