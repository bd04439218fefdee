#pragma once

#include <optional>
#include <string>

#include "rules/BoardFiles.h"

class Profile;

// The three files of a saved board (the play board, its answer and the pencil marks) in a
// profile's folder, replaced as one set. Each save writes them under the next generation, "<name>.<n>", and
// names n in a settings key that the owner flushes with the rest of its saved game, last. Until that flush
// the previous set, still whole, is the one read; after it the other sets are removed. Without the key (a
// game saved before generations) the files are read under their plain names. The key is in the profile's
// settings.
class SavedBoardSet {
  public:
    SavedBoardSet(Profile& profile, const char* dataFile, const char* answerFile, const char* alterFile,
                  const char* generationKey)
        : profile_(profile),
          dataFile_(dataFile),
          answerFile_(answerFile),
          alterFile_(alterFile),
          generationKey_(generationKey) {}

    struct Files {
        std::optional<BoardFiles::Cells> play;
        std::optional<BoardFiles::Cells> answer;
        std::optional<BoardFiles::Marks> marks;
    };

    // Writes the files of the next generation and sets the key naming it (not flushed); false
    // when a file could not be written, and then the key is left as it was.
    bool write(const BoardFiles::Cells& play, const BoardFiles::Cells& answer,
               const BoardFiles::Marks& marks) const;
    // After the flush that made the key durable: removes the sets of other generations and the
    // files under the plain names.
    void removeOthers() const;
    // The files of the generation the settings name.
    Files load() const;
    // The file of the named generation that holds what base (one of the three names) holds.
    std::string fileName(const char* base) const;
    // The generation the settings name, 0 for the plain names. When the settings lost the key
    // (a damaged file) the set on disk is found instead: the plain names when any of them is
    // there, else the newest generation whose board and answer are both there.
    int generation() const;
    // Moves the files of the generation in use aside, to "<file>.corrupt-<n>", where no later save
    // removes them (a damaged saved board is kept, as a damaged settings file is).
    void keepAside() const;

  private:
    int generationOnDisk() const;
    std::string nameFor(const char* base, int generation) const;

    Profile& profile_;
    const char* dataFile_;
    const char* answerFile_;
    const char* alterFile_;
    const char* generationKey_;
};
