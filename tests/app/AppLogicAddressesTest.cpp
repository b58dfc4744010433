// The support, mail and welcome addresses and the rule of which addresses are opened.
#include <gtest/gtest.h>

#include "app/AppLogicAddresses.h"

TEST(AppLogicAddresses, SupportPageCarriesVersionInItsSource)
{
    EXPECT_EQ(BuildSupportPageAddress("https://host.test/support/", "2.7.1"),
              "https://host.test/support/?utm_source=tolvank2.7.1"
              "&utm_medium=app&utm_campaign=helpmenu");
}

TEST(AppLogicAddresses, SupportMailBodyIsPreEncodedWithVersionAndBuildAsGiven)
{
    EXPECT_EQ(BuildSupportMailAddress("help@host.test", "2.7.1", "2.7.1.0-7a8c4aa"),
              "mailto:help@host.test?body=%0A%0APlease%20fill%20in%20the%20following%3A%0A"
              "Company%3A%0AOffice%3A%0A%0A%0ATolvan-K%20Version%202.7.1%20Build%20"
              "2.7.1.0-7a8c4aa%0A");
}

TEST(AppLogicAddresses, WelcomePageUsesItsOwnCampaign)
{
    EXPECT_EQ(BuildWelcomeAddress("https://host.test/app/welcomedlg/", "1.0.0"),
              "https://host.test/app/welcomedlg/?utm_source=tolvank1.0.0"
              "&utm_medium=app&utm_campaign=welcomdlg");
}

TEST(AppLogicAddresses, UnconfiguredEndpointsGiveNoAddress)
{
    EXPECT_EQ(BuildSupportPageAddress("", "1.0.0"), "");
    EXPECT_EQ(BuildSupportMailAddress("", "1.0.0", "1.0.0.0"), "");
    EXPECT_EQ(BuildWelcomeAddress("", "1.0.0"), "");
}

TEST(AppLogicAddresses, OnlyHttpsAndMailtoAreOpenable)
{
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://host.test/support/", true},
        {"HTTPS://host.test/", true},
        {"mailto:help@host.test", true},
        {"MailTo:help@host.test?body=x", true},
        {"http://host.test/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://host.test/", false},
        {"/usr/bin/xterm", false},
        {"https:", false},
        {"mailto:", false},
        {" https://host.test/", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsOpenableAddress(c.address), c.openable) << c.address;
}

TEST(AppLogicAddresses, HelpArticleUnderTheHelpSite)
{
    const char* article = "/article/159-distribution-modes-and-parameters";
    EXPECT_EQ(BuildHelpArticleAddress("https://help.test", article),
              "https://help.test/article/159-distribution-modes-and-parameters");
    EXPECT_EQ(BuildHelpArticleAddress("https://help.test/", article),
              "https://help.test/article/159-distribution-modes-and-parameters");
    EXPECT_EQ(BuildHelpArticleAddress("", article), "");
}
