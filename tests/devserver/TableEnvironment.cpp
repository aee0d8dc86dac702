// Points the shared tables at the repository's res/ before any test of this
// binary runs (the fixture checks read the item and part tables).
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
