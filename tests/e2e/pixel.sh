# Reading a screenshot's pixels, for the end-to-end scripts (sourced, not run).

# pixel FILE X Y: the colour at (X, Y) as "R,G,B", each 0-255.
pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# expect_pixel FILE X Y R,G,B WHAT: fails the test, naming WHAT, unless the pixel is R,G,B.
expect_pixel() {
  local got
  got=$(pixel "$1" "$2" "$3")
  if [ "$got" != "$4" ]; then
    echo "FAIL: $5: pixel ($2, $3) of $1 is $got, expected $4" >&2
    return 1
  fi
  echo "ok: $5 ($4 at $2, $3)"
}

# brightest FILE X Y W H: the greatest channel value (0-255) within the rectangle.
brightest() {
  convert "$1" -crop "$4x$5+$2+$3" +repage -format '%[fx:int(255*maxima.maxima)]' info:
}
