#pragma once

// File type of a catalog entry. The ordinals are stored in the profile database,
// so the order is fixed.
enum TExtType {
    etImage = 0,
    etVideo = 1,
    etAudio = 2,
    etText = 3,
    etPDF = 4,
    etOffice = 5,
    etDefault = 6,
    etNotSet = 7, // also the answer for an extension the catalog does not know
};
