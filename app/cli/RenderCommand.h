#pragma once

// "tarnic-shading render [MODEL] [options]": draws a model off screen into a picture file.
int RenderCommand(int argc, char** argv);
