#pragma once

#include <cstdint>
#include <string>

#include "base/Object.h"
#include "math/Geometry.h"

struct SDL_Surface;

namespace gv {

class Renderer;

// A picture on the renderer. Its size in points is its size in pixels divided by the content
// scale factor in force when it was made.
class Texture2D : public Object {
  public:
    // Uploads surface (not taken over) to the current renderer; scale = pixels per point.
    static Texture2D* createWithSurface(SDL_Surface* surface, float scale);
    bool init(SDL_Surface* surface, float scale);
    ~Texture2D() override;

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    // Size in points.
    Size getContentSize() const { return Size(pixelsWide_ / scale_, pixelsHigh_ / scale_); }
    float getScale() const { return scale_; }
    // What renderer r made of the pixels (its own kind of picture), uploaded there first when it
    // holds none: the pixels kept or read again from the file. nullptr when they cannot be (a
    // failed upload is not tried again on the same renderer).
    void* uploadFor(Renderer& r);
    // The full path it was loaded from (empty for made textures).
    const std::string& getPath() const { return path_; }
    // A texture with a path is read again from that file by reloadAll.
    void setPath(const std::string& p);
    // A number no other texture of the process has had, so a frame's picture can be told from
    // another's even when a freed texture's address is reused.
    uint64_t getSerial() const { return serial_; }
    // True for a picture without transparency (no alpha channel, palette or colour key): drawn at
    // full opacity it covers what is beneath, so it is copied rather than blended.
    bool isOpaque() const { return opaque_; }

    // From now on, textures made without a file keep a copy of their pixels, so that reloadAll
    // can upload them again (a host whose drawing context can be lost turns it on first).
    static void setKeepPixels(bool keep);
    // Frees every living texture's picture on its renderer (while that renderer still lives).
    static void releaseAllUploads();
    // Frees every living texture's picture on r (a renderer going away).
    static void releaseUploadsOf(Renderer& r);
    // Uploads every living texture again to the current renderer: files read again, made textures
    // from their kept pixels. Returns how many could not be restored (logged).
    static int reloadAll();
    // Reads a picture file (PNG, JPEG) into a new surface (the caller frees it), or nullptr; every
    // read of a picture file goes through here.
    static SDL_Surface* readPicture(const std::string& path);
    // Picture files read so far in the process.
    static unsigned long pictureFilesRead();
    // Textures alive now.
    static size_t livingTextures();

  private:
    bool upload(Renderer* r, SDL_Surface* surface);
    void releaseUpload();
    // The picture again: the kept pixels (not to be freed, *read stays null) or the file read
    // again (freed by the caller through *read); nullptr when neither is there at its size.
    SDL_Surface* pixelsAgain(SDL_Surface** read) const;

    SDL_Surface* kept_ = nullptr;
    Renderer* owner_ = nullptr;  // the renderer upload_ belongs to
    void* upload_ = nullptr;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    float scale_ = 1;
    std::string path_;
    uint64_t serial_ = 0;
    bool opaque_ = false;
};

}  // namespace gv
