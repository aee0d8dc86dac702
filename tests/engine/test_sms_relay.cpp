// The headless SMS service as the phone's side of a local server's relay
// folder: a send asks through outbox/PHONE, a code written to inbox/PHONE
// arrives once, for its listener and for takeCode.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sdk/HeadlessSmsService.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

TEST(SmsRelay, ASendAsksThroughTheOutboxAndAnInboxCodeArrivesOnce) {
    rktest::TempDir relay{"rk-sms"};
    engine::HeadlessSmsService sms;
    sms.start({});
    sms.setRelayFolder(relay.path());
    std::vector<engine::SmsArrival> heard;
    sms.setArrivalListener([&](const engine::SmsArrival& a) { heard.push_back(a); });

    sms.sendCode("13800001111", "86");
    sms.sendCode("../escape", "86");
    EXPECT_TRUE(fs::exists(fs::path(relay.path()) / "outbox" / "13800001111"));
    EXPECT_EQ(
        std::distance(fs::directory_iterator(fs::path(relay.path()) / "outbox"), fs::directory_iterator()), 1)
        << "only a phone of digits is relayed";

    sms.poll();
    EXPECT_TRUE(heard.empty()) << "nothing arrived yet";
    relay.write("inbox/13800001111", "482913\n");
    relay.write("inbox/13800002222.part", "111111\n");  // still being written
    sms.poll();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].phone, "13800001111");
    EXPECT_EQ(heard[0].code, "482913");
    EXPECT_FALSE(fs::exists(fs::path(relay.path()) / "inbox" / "13800001111")) << "taken off the inbox";

    sms.poll();
    EXPECT_EQ(heard.size(), 1u) << "it arrives once";
    EXPECT_EQ(sms.takeCode("13800002222"), std::nullopt);
    EXPECT_EQ(sms.takeCode("13800001111"), "482913");
    EXPECT_EQ(sms.takeCode("13800001111"), std::nullopt) << "handed out once";
}

TEST(SmsRelay, WithoutAFolderNothingIsWrittenOrRead) {
    engine::HeadlessSmsService sms;
    sms.start({});
    sms.sendCode("13800001111", "86");
    sms.poll();
    EXPECT_EQ(sms.takeCode("13800001111"), std::nullopt);
    EXPECT_EQ(sms.getSends().size(), 1u);
}

}  // namespace
