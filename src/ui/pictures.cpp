#include "ui/pictures.h"

// The resources live in the static library; naming them here keeps the linker from dropping
// them from the program. Outside any namespace, as Q_INIT_RESOURCE requires.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)registered;
}

const QImage* NamedPicture::get()
{
    if (!picture_) {
        registerPictures();
        QImage loaded(path_);
        if (!loaded.isNull()) {
            picture_ = std::move(loaded);
        }
    }
    return picture_ ? &*picture_ : nullptr;
}

const QImage* kindjpg()
{
    static NamedPicture picture(":/kindjpg.jpg");
    return picture.get();
}

const QImage* radove()
{
    static NamedPicture picture(":/radove.png");
    return picture.get();
}

const QImage* VadUzerAlignmentImage()
{
    static NamedPicture picture(":/VadUzerAlignmentImage.png");
    return picture.get();
}
