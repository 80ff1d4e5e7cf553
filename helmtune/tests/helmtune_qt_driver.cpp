/*
 * Points HOME and WINEPREFIX into a temporary folder before the form, the last member, is built.
 * Open loads the form, then shows it. DocumentsSh3 yields a path only if the documents folder lies
 * there.
 */
#include "helmtune/tests/helmtune_qt_driver.h"

#include <gtest/gtest.h>

#include <QTest>

#include "shared/core/special_folder/special_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3::helmtune::testing {

HelmtuneQtDriver::HelmtuneQtDriver()
    : homeVariable_("HOME", sh3::testing::Utf8Of(home_.Host(""))),
      prefix_("WINEPREFIX", sh3::testing::Utf8Of(home_.Host("wine"))),
      xdgConfig_("XDG_CONFIG_HOME", std::nullopt), xdgDocuments_("XDG_DOCUMENTS_DIR", std::nullopt)
{
    home_.MakeFolder("wine");
    // The comparison in DocumentsFollowHome needs this folder to exist.
    home_.MakeFolder("Documents");
}

void HelmtuneQtDriver::Open()
{
    form_.Form_Load();
    ASSERT_TRUE(form_.IsLoaded());
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
}

bool HelmtuneQtDriver::DocumentsFollowHome() const
{
    std::error_code error;
    // With an error code passed, a missing folder gives false instead of throwing.
    return std::filesystem::equivalent(GetSpecialFolder(CSIDL_PERSONAL_FOLDER), home_.Host("Documents"),
                                       error);
}

std::filesystem::path HelmtuneQtDriver::DocumentsSh3()
{
    return DocumentsFollowHome() ? home_.Host("Documents/SH3") : std::filesystem::path();
}

}  // namespace sh3::helmtune::testing
