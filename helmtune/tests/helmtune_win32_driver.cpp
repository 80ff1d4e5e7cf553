/*
 * Loads and shows the form, and lends the scenarios an emptied SH3 documents folder. It does so
 * only when SH3_THROWAWAY_DOCUMENTS is set; otherwise the path is empty. The destructor deletes
 * the folder lent.
 */
#include "helmtune/tests/helmtune_win32_driver.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "shared/core/profile/profile_test_hooks.h"
#include "shared/core/special_folder/special_folder.h"
#include "shared/testing/utf8_path.h"

namespace sh3::helmtune::testing {

HelmtuneWin32Driver::~HelmtuneWin32Driver()
{
    sh3::testing::ForgetCachedFiles();  // no watch holds the documents copy's folder open
    // Stays empty unless DocumentsSh3 got past its check, so no other folder is deleted.
    if (!documentsSh3_.empty())
        std::filesystem::remove_all(documentsSh3_);
}

void HelmtuneWin32Driver::Open()
{
    form_.Form_Load();
    ASSERT_TRUE(form_.IsLoaded());
    ShowWindow(form_.Handle(), SW_SHOWNOACTIVATE);
    UpdateWindow(form_.Handle());
    Pump();
}

std::filesystem::path HelmtuneWin32Driver::DocumentsSh3()
{
    const std::string documents = GetSpecialFolder(CSIDL_PERSONAL_FOLDER);
    if (std::getenv("SH3_THROWAWAY_DOCUMENTS") == nullptr || documents.empty())
        return {};
    documentsSh3_ = sh3::testing::PathOfUtf8(documents) / "SH3";
    // A second call also deletes what was saved since the first.
    std::filesystem::remove_all(documentsSh3_);
    return documentsSh3_;
}

}  // namespace sh3::helmtune::testing
