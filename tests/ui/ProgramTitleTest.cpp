#include <gtest/gtest.h>

#include "ui/ProgramTitle.hpp"

TEST(ProgramTitle, FromTheExecutableFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/Jacobi", "Jacobi"},
        {"Jacobi", "Jacobi"},
        {"/opt/JACOBI", "Jacobi"},
        {"/opt/jACOBI", "jacobi"},                   // the first character stays as it is
        {"/home/u/my.dir/Solver.tar.gz", "Solver"},  // cut at the first full stop of the name only
        {"/opt/.hidden", ""},
        {"/opt/ЯКОБИ.exe", "Якоби"},  // Cyrillic letters are lowered too
    };
    for (const auto& c : cases) EXPECT_EQ(TitleFromExecutablePath(c.path), c.title) << c.path;
}
