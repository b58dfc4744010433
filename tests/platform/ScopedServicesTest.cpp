// The message service in use for a scope, and put back at its end.
#include <gtest/gtest.h>

#include "platform/MessageService.h"
#include "platform/ScopedServices.h"

namespace {

class AnsweringMessages : public IMessageService {
public:
    MessageAnswer Show(const Message&) override { return MessageAnswer::Retry; }
};

} // namespace

TEST(ScopedServicesTest, EachScopePutsBackWhatWasInUse)
{
    IMessageService& messagesBefore = Messages();
    AnsweringMessages outer;
    AnsweringMessages inner;
    {
        const CScopedServices outerScope(outer);
        {
            const CScopedServices innerScope(inner);
            EXPECT_EQ(&Messages(), &inner);
            EXPECT_EQ(ShowMessage("?"), MessageAnswer::Retry);
        }
        EXPECT_EQ(&Messages(), &outer);
    }
    EXPECT_EQ(&Messages(), &messagesBefore);
}
