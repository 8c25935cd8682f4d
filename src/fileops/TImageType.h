#pragma once

// Which preview the conflict dialog builds for a pair of files.
enum TImageType { itWebP, itGIF, itPCX, itTheRest, itNotAnImage };
