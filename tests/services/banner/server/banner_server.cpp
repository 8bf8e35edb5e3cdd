// A stand-in for the publisher's API server, for the banner's scenarios: it answers the
// banner request with a reply naming its own pictures (drawn from the SVG files beside
// this one) and serves them. It listens on 127.0.0.1 at a free port, prints the port,
// and stops by itself after two minutes or when its standard input closes.
//   banner_server ART_DIR MD5 [PROFILE]
// A PROFILE sends one picture far larger than either screen: tall-png (a banner of 1024x1536),
// square-gif (a banner of 2048x2048), big-flag (a flag of 1024x768).
#include <cairo.h>
#include <httplib.h>
#include <librsvg/rsvg.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <thread>

#include "tests/support/AnimatedGif.h"

namespace {

// The SVG drawn into width by height keeping its shape, centred on the colour (0xRRGGBB) or
// on nothing.
std::string png(const std::string& svgPath, int width, int height, int background = -1) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svgPath.c_str(), &error);
  if (!handle) {
    std::cerr << "banner_server: cannot read " << svgPath << "\n";
    std::exit(1);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  if (background >= 0) {
    cairo_set_source_rgb(cr, (background >> 16 & 0xFF) / 255.0, (background >> 8 & 0xFF) / 255.0,
                         (background & 0xFF) / 255.0);
    cairo_paint(cr);
  }
  const RsvgRectangle viewport{0, 0, double(width), double(height)};
  rsvg_handle_render_document(handle, cr, &viewport, &error);
  cairo_destroy(cr);
  std::string out;
  cairo_surface_write_to_png_stream(
      surface,
      [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(surface);
  g_object_unref(handle);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: banner_server ART_DIR MD5 [tall-png|square-gif|big-flag]\n";
    return 2;
  }
  const std::string dir = argv[1];
  const std::string md5 = argv[2];
  const std::string profile = argc == 4 ? argv[3] : "";
  std::map<std::string, std::string> pictures = {
      {"/banner-ipad.png", png(dir + "/banner-ipad.svg", 1024, 768)},
      {"/banner-iphone.png", png(dir + "/banner-iphone.svg", 480, 320)},
      {"/flag-ipad.png", png(dir + "/flag.svg", 80, 120)},
      {"/icon-ipad.png", png(dir + "/icon.svg", 80, 80)},
      {"/flag-iphone.png", png(dir + "/flag.svg", 40, 60)},
      {"/icon-iphone.png", png(dir + "/icon.svg", 40, 40)},
  };
  // The one picture of the profile goes to both screens.
  const auto both = [&pictures](const std::string& kind, const std::string& body) {
    pictures["/" + kind + "-ipad.png"] = body;
    pictures["/" + kind + "-iphone.png"] = body;
  };
  if (profile == "tall-png") {
    both("banner", png(dir + "/banner-ipad.svg", 1024, 1536, 0xFFB74D));
  } else if (profile == "square-gif") {
    both("banner", testing_support::animatedGif(2048, 2048, 0));
  } else if (profile == "big-flag") {
    both("flag", png(dir + "/flag.svg", 1024, 768));
  } else if (!profile.empty()) {
    std::cerr << "banner_server: no profile " << profile << "\n";
    return 2;
  }
  httplib::Server server;
  int port = 0;
  server.Get("/api/banner.php", [&](const httplib::Request& req, httplib::Response& res) {
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    // Each screen gets pictures drawn for its size.
    const std::string screen =
        req.get_param_value("interfaceIdiom") == "iPad" ? "-ipad.png" : "-iphone.png";
    res.set_content(R"({"md5":")" + md5 + R"(","bannerURL":")" + base + "/banner" + screen +
                        R"(","shortcutURL":")" + base + "/flag" + screen + R"(","iconURL":")" +
                        base + "/icon" + screen + R"(","URL":")" + base + R"(/app"})",
                    "application/json");
  });
  for (const auto& [path, body] : pictures) {
    server.Get(path, [&body](const httplib::Request&, httplib::Response& res) {
      res.set_content(body, "image/png");
    });
  }
  port = server.bind_to_any_port("127.0.0.1");
  if (port <= 0) return 1;
  std::cout << port << std::endl;
  // Ends with the script that started it (its standard input closes), or after two
  // minutes at the latest.
  std::thread([&server] {
    char c;
    while (::read(0, &c, 1) > 0) {
    }
    server.stop();
  }).detach();
  std::thread([&server] {
    std::this_thread::sleep_for(std::chrono::minutes(2));
    server.stop();
  }).detach();
  server.listen_after_bind();
  return 0;
}
