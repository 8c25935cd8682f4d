// The photo decoders built into a test rather than loaded as the module, so that
// a sanitizer instruments every access they make.
#include "preview/decoders/PhotoDecoderTable.h"
#include "preview/decoders/TPhotoDecoderModule.h"

const TPhotoDecoderTable *TPhotoDecoderModule::Table()
{
    return TidymoorPhotoDecoders();
}

QString TPhotoDecoderModule::LoadError()
{
    return QString();
}
