#!/usr/bin/env python3
"""Export one scene three ways and time each against the plain decode-and-encode of its
background: Lumvik (lumvik-bench export), an ffmpeg filter graph of the same scene, and melt
(MLT) from an MLT XML of it. The scene: 10 s at 1080x1920, a video background, a photo masked
by a circle, a sticker, an animated text and music.

usage: bench/export-peers.py [--build DIR] [--work DIR]
Prints "name: seconds" and "name-over-plain: ratio" lines; a peer that is missing or fails says
so on its line and the others still run.
"""
import argparse
import copy
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import time

SECONDS = 10
WIDTH, HEIGHT, RATE = 1080, 1920, 30
X264 = ["-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p"]


def run(arguments, env=None):
    """Runs a command; its wall time in seconds, or None when it failed."""
    start = time.monotonic()
    done = subprocess.run(arguments, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        sys.stderr.write(" ".join(arguments[:2]) + " failed: " +
                         done.stderr.decode(errors="replace")[-600:] + "\n")
        return None
    return time.monotonic() - start


def ffmpeg(*arguments):
    return ["ffmpeg", "-y", "-v", "error", "-nostdin", *arguments]


def make_media(work, resources):
    run(ffmpeg("-f", "lavfi", "-i", f"testsrc2=size={WIDTH}x{HEIGHT}:rate={RATE}:duration={SECONDS}",
               *X264, os.path.join(work, "bg.mp4")))
    for name in ("photo_wood_amber.jpg", "mask_circle.png", "st_icon_sun.mp4",
                 "music_golden_hour.m4a", "Lato-Black.ttf"):
        shutil.copy(os.path.join(resources, name), work)


def lumvik_project(resources):
    """The first shipped template, reduced to the scene and stretched to its length."""
    with open(os.path.join(resources, "AppData.plist"), "rb") as f:
        catalogue = plistlib.load(f)
    project = copy.deepcopy(catalogue["templates"][0]["templates"][0])
    project["ratioIndex"] = "0"  # 9:16
    length = str(float(SECONDS))
    background = project["bgArray"][0]
    background["duration"] = length
    background["contents"][0].update(fileName="bg.mp4", assetDuration=length)
    masked = next(layer for layer in project["mediaArray"] if layer["mediaType"] == "mask")
    masked.update(atTime="0.0", duration=length)
    masked["contents"][0]["fileName"] = "photo_wood_amber.jpg"
    masked["filterGroup"][0]["maskFrame"] = "mask_circle.png"
    sticker = next(layer for layer in project["mediaArray"] if layer["mediaType"] == "sticker")
    sticker.update(atTime="0.0", duration=length)
    project["mediaArray"] = [masked, sticker]
    project["textArray"] = project["textArray"][:1]
    project["textArray"][0].update(atTime="0.0", duration=length)
    project["musicArray"][0].update(duration=length, contentFile="music_golden_hour.m4a")
    return project


def ffmpeg_graph(work, out):
    p = lambda name: os.path.join(work, name)
    graph = (
        "[1:v]scale=760:760:force_original_aspect_ratio=increase,crop=760:760,format=rgba[photo];"
        "[2:v]scale=760:760,format=gray[circle];"
        "[photo][circle]alphamerge[masked];"
        "[0:v][masked]overlay=x=160:y='500+180*max(0,1-t/0.8)'[a];"
        "[3:v]scale=320:-2,colorkey=black:0.2:0.1[sticker];"
        "[a][sticker]overlay=x=700:y=1400:shortest=0[b];"
        f"[b]drawtext=fontfile={p('Lato-Black.ttf')}:text='GOLDEN HOUR':fontsize=110:"
        "fontcolor=0xfff4e0:x=(w-tw)/2:y='300-60*max(0,1-t)':alpha='min(1,t)'[v]")
    return ffmpeg("-i", p("bg.mp4"), "-loop", "1", "-t", str(SECONDS), "-i", p("photo_wood_amber.jpg"),
                  "-loop", "1", "-t", str(SECONDS), "-i", p("mask_circle.png"),
                  "-stream_loop", "-1", "-t", str(SECONDS), "-i", p("st_icon_sun.mp4"),
                  "-i", p("music_golden_hour.m4a"), "-filter_complex", graph,
                  "-map", "[v]", "-map", "4:a", "-t", str(SECONDS), *X264, "-c:a", "aac", out)


def mlt_xml(work):
    frames = SECONDS * RATE
    p = lambda name: os.path.join(work, name)
    return f"""<?xml version="1.0" encoding="utf-8"?>
<mlt>
  <profile width="{WIDTH}" height="{HEIGHT}" frame_rate_num="{RATE}" frame_rate_den="1"
           progressive="1" sample_aspect_num="1" sample_aspect_den="1"
           display_aspect_num="9" display_aspect_den="16" colorspace="709"/>
  <producer id="bg" out="{frames - 1}"><property name="resource">{p('bg.mp4')}</property></producer>
  <producer id="photo" out="{frames - 1}">
    <property name="resource">{p('photo_wood_amber.jpg')}</property>
    <filter><property name="mlt_service">shape</property>
      <property name="resource">{p('mask_circle.png')}</property>
      <property name="use_luminance">1</property><property name="use_mix">0</property>
      <property name="audio_match">0</property></filter>
  </producer>
  <producer id="sticker" out="{frames - 1}">
    <property name="resource">{p('st_icon_sun.mp4')}</property>
    <property name="eof">loop</property>
  </producer>
  <producer id="music" out="{frames - 1}"><property name="resource">{p('music_golden_hour.m4a')}</property></producer>
  <producer id="text" out="{frames - 1}">
    <property name="mlt_service">pango</property>
    <property name="text">GOLDEN HOUR</property><property name="font">Lato Black 80</property>
    <property name="fgcolour">0xfff4e0ff</property><property name="bgcolour">0x00000000</property>
  </producer>
  <playlist id="t0"><entry producer="bg" in="0" out="{frames - 1}"/></playlist>
  <playlist id="t1"><entry producer="photo" in="0" out="{frames - 1}"/></playlist>
  <playlist id="t2"><entry producer="sticker" in="0" out="{frames - 1}"/></playlist>
  <playlist id="t3"><entry producer="text" in="0" out="{frames - 1}"/></playlist>
  <playlist id="t4"><entry producer="music" in="0" out="{frames - 1}"/></playlist>
  <tractor id="scene" out="{frames - 1}">
    <multitrack><track producer="t0"/><track producer="t1"/><track producer="t2"/>
      <track producer="t3"/><track producer="t4" hide="video"/></multitrack>
    <transition><property name="mlt_service">affine</property>
      <property name="a_track">0</property><property name="b_track">1</property>
      <property name="rect">0=160 680 760 760 1; 24=160 500 760 760 1</property></transition>
    <transition><property name="mlt_service">affine</property>
      <property name="a_track">0</property><property name="b_track">2</property>
      <property name="rect">700 1400 320 320 1</property></transition>
    <transition><property name="mlt_service">affine</property>
      <property name="a_track">0</property><property name="b_track">3</property>
      <property name="rect">0=0 240 1080 200 0; 30=0 300 1080 200 1</property></transition>
    <transition><property name="mlt_service">mix</property>
      <property name="a_track">0</property><property name="b_track">4</property></transition>
  </tractor>
</mlt>
"""


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    parser.add_argument("--work")
    options = parser.parse_args()
    resources = os.path.join(options.build, "resources")
    bench = os.path.join(options.build, "bench", "lumvik-bench")
    work = options.work or tempfile.mkdtemp(prefix="export-peers-")
    os.makedirs(work, exist_ok=True)
    make_media(work, resources)
    with open(os.path.join(work, "scene.plist"), "wb") as f:
        plistlib.dump([lumvik_project(resources)], f, fmt=plistlib.FMT_XML)
    with open(os.path.join(work, "scene.mlt"), "w") as f:
        f.write(mlt_xml(work))
    env = dict(os.environ, LUMVIK_DOCUMENTS=work, LUMVIK_RESOURCES=resources)

    runs = [
        ("plain", ffmpeg("-i", os.path.join(work, "bg.mp4"), *X264, "-an",
                         os.path.join(work, "plain.mov"))),
        ("lumvik", [bench, "export", os.path.join(work, "scene.plist"), "0",
                    os.path.join(work, "lumvik.mov"), "--long-side", str(HEIGHT)]),
        ("ffmpeg-graph", ffmpeg_graph(work, os.path.join(work, "ffmpeg-graph.mov"))),
    ]
    if shutil.which("melt"):
        runs.append(("melt", ["melt", "-silent", os.path.join(work, "scene.mlt"), "-consumer",
                              "avformat:" + os.path.join(work, "melt.mov"), "vcodec=libx264",
                              "preset=veryfast", "crf=18", "acodec=aac", "pix_fmt=yuv420p"]))
    else:
        print("melt: not installed (Debian package melt)")
    plain = None
    for name, arguments in runs:
        seconds = run(arguments, env)
        if seconds is None:
            print(f"{name}: failed")
            continue
        print(f"{name}: {seconds:.2f}")
        if name == "plain":
            plain = seconds
        elif plain:
            print(f"{name}-over-plain: {seconds / plain:.2f}")
    print(f"work: {work}")


if __name__ == "__main__":
    main()
