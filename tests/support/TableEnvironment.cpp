// Points the shared tables at the repository's res/ before any test of the binary
// runs; the tables load once per process on first use. Linked into the binaries
// whose tests read tables (the game's and the local server's).
#include <gtest/gtest.h>

#include "data/TableSource.h"

namespace {

class TableResourceRoot : public ::testing::Environment {
public:
    void SetUp() override { data::setResourceRoot(RK_RES_DIR); }
};

[[maybe_unused]] ::testing::Environment* const kTableResourceRoot =
    ::testing::AddGlobalTestEnvironment(new TableResourceRoot);

}  // namespace
