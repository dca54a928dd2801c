#include "files/filetypes.h"

namespace FileTypes {

const std::vector<FileType>& all()
{
    // The declarations carry no MIME type: the dialogs select by extension.
    static const std::vector<FileType> types = {
        {"text", "", {"dvk", "txt", "cif"}},
        {"image", "", {"png"}},
    };
    return types;
}

const FileType& text()
{
    return all()[0];
}

const FileType& image()
{
    return all()[1];
}

}  // namespace FileTypes
