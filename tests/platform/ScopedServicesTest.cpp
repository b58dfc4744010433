// The message service and the profile in use for a scope, and put back at its end.
#include <gtest/gtest.h>

#include "platform/MessageService.h"
#include "platform/ScopedServices.h"
#include "platform/Settings.h"

namespace {

class AnsweringMessages : public IMessageService {
public:
    MessageAnswer Show(const Message&) override { return MessageAnswer::Retry; }
};

} // namespace

TEST(ScopedServicesTest, EachScopeReplacesOnlyWhatItNamesAndPutsBackWhatWasInUse)
{
    IMessageService& messagesBefore = Messages();
    ISettings& settingsBefore = Settings();
    AnsweringMessages outer;
    AnsweringMessages inner;
    CMemorySettings outerProfile;
    CMemorySettings innerProfile;
    {
        const CScopedServices both(outer, outerProfile);
        {
            const CScopedServices messagesOnly(inner);
            EXPECT_EQ(&Messages(), &inner);
            EXPECT_EQ(&Settings(), &outerProfile);
            {
                const CScopedServices settingsOnly(innerProfile);
                EXPECT_EQ(&Messages(), &inner);
                EXPECT_EQ(&Settings(), &innerProfile);
            }
            EXPECT_EQ(&Settings(), &outerProfile);
            EXPECT_EQ(ShowMessage("?"), MessageAnswer::Retry);
        }
        EXPECT_EQ(&Messages(), &outer);
        EXPECT_EQ(&Settings(), &outerProfile);
    }
    EXPECT_EQ(&Messages(), &messagesBefore);
    EXPECT_EQ(&Settings(), &settingsBefore);
}
