#pragma once

#include <QString>

// The image type that the first bytes of a file show (BMP, PNG, GIF, JPG, TIF,
// WMF, ICO, PCX), or the file's own extension (upper case, no dot) when no signature
// matches. A content type that names the extension's own format keeps the
// extension's spelling (JPEG stays JPEG), so a different answer means the file
// is really another kind of picture.
QString GetImageExt(const QString &TheFileName);
