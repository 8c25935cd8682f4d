#pragma once

// What the next save has to do with a stored extension or profile.
enum TChangeType {
    ctUnchanged = 0, // identical to the database
    ctNew = 1,       // created in this run, never saved
    ctUpdate = 2,    // saved before, modified since
    ctDelete = 3,    // to be removed at the next save
};
