#!/usr/bin/env python3
"""Writes the two sample measurements installed with the program.

They are made here, not measured: the far-field pattern of a real-sized
set-up with noise from a seeded generator, so every run writes the same
bytes. Each file says so in its header. Run from the repository's root:
    python3 scripts/sample-measurements.py
"""
import math
import random

OUT = "packaging/samples/"


def double_slit(x, wavelength, distance, spacing, width):
    sine = x / math.hypot(x, distance)
    a = math.pi * spacing * sine / wavelength
    b = math.pi * width * sine / wavelength
    envelope = 1.0 if b == 0 else math.sin(b) / b
    return (math.cos(a) * envelope) ** 2


def german(value, digits):
    return f"{value:.{digits}f}".replace(".", ",")


def write_double_slit():
    # A He-Ne laser through a double slit, a light sensor moved across the
    # pattern 2 m away; lengths in mm.
    wavelength, distance, spacing, width = 632.8e-6, 2000.0, 0.25, 0.06
    centre, scale, background, noise = 0.35, 812.0, 14.0, 0.015
    generator = random.Random(20261231)
    lines = [
        "# Beispielmessung zu kreiswellen, erzeugt von scripts/sample-measurements.py:",
        "# keine echte Messung, sondern das Fernfeld eines Doppelspalts mit Rauschen.",
        "# Aufbau: Wellenlänge 632,8 nm, Spaltabstand 0,25 mm, Spaltbreite 0,06 mm,",
        "# Abstand zum Schirm 2000 mm; Mitte 0,35 mm neben der Null, 1,5 % Rauschen.",
        "x in mm;Beleuchtungsstärke in lx",
    ]
    for i in range(401):
        x = -30.0 + 60.0 * i / 400
        value = scale * double_slit(x - centre, wavelength, distance, spacing, width) + background
        value += noise * scale * generator.gauss(0.0, 1.0)
        lines.append(f"{german(x, 2)};{german(value, 1)}")
    with open(OUT + "doppelspalt-messung.csv", "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


def write_grating():
    # A green laser pointer through a grating of 570 lines per mm, the maxima
    # marked on the wall 1 m away and measured from the middle; lengths in mm.
    wavelength, distance, spacing = 532e-6, 1000.0, 1.0 / 570
    generator = random.Random(570)
    lines = [
        "# Beispielmessung zu kreiswellen, erzeugt von scripts/sample-measurements.py:",
        "# keine echte Messung, sondern die Lage der Maxima eines Gitters mit",
        "# Ablesefehlern von etwa 1 mm. Aufbau: 570 Striche pro mm, Wellenlänge",
        "# 532 nm, Abstand zum Schirm 1000 mm.",
        "m;x links in mm;x rechts in mm",
    ]
    for m in (1, 2):
        sine = m * wavelength / spacing
        x = distance * math.tan(math.asin(sine))
        left = x + generator.gauss(0.0, 1.0)
        right = x + generator.gauss(0.0, 1.0)
        lines.append(f"{m};{german(left, 0)};{german(right, 0)}")
    with open(OUT + "gitter-maxima.csv", "w", encoding="utf-8", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")


write_double_slit()
write_grating()
