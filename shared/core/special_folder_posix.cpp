// Special shell folders on hosts where the game runs under Wine.
#include "modCommonFolders.h"

namespace sh3 {

std::string GetSpecialFolder(std::int32_t)
{
    return {};  // filled in with the Wine prefix reader
}

}  // namespace sh3
