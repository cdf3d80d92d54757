/*
 * Pins the protocol layer's wire bytes, diagnostic text and sign-in tokens against literal values,
 * so a changed field number or enum value fails here.
 */
#include <gmock/gmock.h>

#include "protocol/DevPlatform.h"
#include "protocol/Messages.h"

namespace nf {
namespace {

static_assert(HasErrCode<protos::ChangeNickResp> && !HasRedDots<protos::ChangeNickResp>);
static_assert(!HasErrCode<protos::SynthesisUnlockStatusResp> && HasRedDots<protos::SynthesisUnlockStatusResp>);

TEST(MessagesTest, WireBytes) {
    EXPECT_EQ(protos::GetNoticeReq().SerializeAsString(), "");

    protos::SwithLangResp language;
    EXPECT_EQ(language.SerializeAsString(), "");
    language.set_errcode(ErrCode::Success);
    // Tag 0x08 is field 1 as a varint, and E8 07 decodes to 0x68 + 7 * 128 = 1000.
    EXPECT_EQ(language.SerializeAsString(), "\x08\xE8\x07");

    protos::ChangeNickResp nick;
    nick.set_errcode(ErrCode::NickRepeat);
    EXPECT_EQ(nick.SerializeAsString(), "\x18\xA3\x4E");

    protos::TaskItem task;
    task.set_status(E_TaskStatus::Done);
    // Done is -1: a negative enum is sign-extended to 64 bits, so it takes ten varint bytes.
    EXPECT_EQ(task.SerializeAsString(), "\x18" + std::string(9, '\xFF') + "\x01");
}

TEST(MessagesTest, UnpackedListsAreReadAndUnknownFieldsKept) {
    protos::LevelSyncResp reply;
    // Field 2 arrives unpacked as 15 and 16 with unknown field 15 between them; writing packs the
    // list and puts the unknown field last.
    ASSERT_TRUE(reply.ParseFromString("\x10\x0F\x78\x01\x10\x10"));
    EXPECT_THAT(reply.reddots(), testing::ElementsAre(15, 16));
    EXPECT_EQ(reply.SerializeAsString(), "\x12\x02\x0F\x10\x78\x01");
}

TEST(MessagesTest, DiagnosticTextHidesSecrets) {
    protos::LoginResp reply;
    reply.set_errcode(ErrCode::Success);
    reply.set_token("secret");
    reply.set_servertime(5);
    EXPECT_EQ(DiagnosticText(reply), R"({"errCode":"Success","Token":"***","ServerTime":"5"})");
}

TEST(MessagesTest, SignInTokenNamesItsIdentityAndCannotBeEdited) {
    const std::string token = DevPlatform::SignInToken("ada.l");
    EXPECT_EQ(DevPlatform::IdentityOf(token), "ada.l");
    // Only the first character is replaced, so a wrong length cannot explain the refusal.
    EXPECT_FALSE(DevPlatform::IdentityOf("b" + token.substr(1)));
    EXPECT_FALSE(DevPlatform::IdentityOf(""));
}

}  // namespace
}  // namespace nf
