// The headless share plug-in: it records each share with its texts and answers
// the oldest waiting one through the listener, a plug-in's own codes included.

#include <gtest/gtest.h>

#include <vector>

#include "engine/sdk/HeadlessShareService.h"

namespace {

TEST(ShareService, EachShareIsRecordedAndAnsweredOnceThroughTheListener) {
    engine::setShareService(nullptr);
    engine::HeadlessShareService& share = engine::headlessShareService();
    EXPECT_FALSE(share.answer(engine::ShareResult::Succeeded));  // nothing waits

    std::vector<std::pair<int, std::string>> heard;
    share.setResultListener([&](engine::ShareResult code, const std::string& message) {
        heard.emplace_back(static_cast<int>(code), message);
    });
    share.share({{"title", "a"}, {"url", "https://example.invalid/share7/57"}});
    share.share({{"title", "b"}});
    ASSERT_EQ(share.shares().size(), 2u);
    EXPECT_EQ(share.shares()[0].at("url"), "https://example.invalid/share7/57");
    EXPECT_EQ(share.pending(), 2u);

    EXPECT_TRUE(share.answer(engine::ShareResult::Cancelled, "user"));
    EXPECT_TRUE(share.answer(static_cast<engine::ShareResult>(9)));
    EXPECT_FALSE(share.answer(engine::ShareResult::Succeeded));
    EXPECT_EQ(heard, (std::vector<std::pair<int, std::string>>{{2, "user"}, {9, ""}}));
    engine::setShareService(nullptr);
}

}  // namespace
